#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class QQmlEngine;

// What to render off screen: a QML view (by file and initial properties), the width
// it is laid out at (the screen's, in layout points) and the display scale the
// picture is drawn at.
struct ScrollViewSnapshot {
    QUrl content;
    QVariantMap properties;
    qreal width = 0;
    qreal scale = 1;

    class Coordinator;
};

// Renders its `parent` without showing anything: the view is hosted in a hidden
// window of the screens' engine (so it lays out with the same scale helpers),
// sized to the given width and its own implicit height, and grabbed.
class ScrollViewSnapshot::Coordinator {
public:
    Coordinator(ScrollViewSnapshot parent, QQmlEngine &engine);

    [[nodiscard]] const ScrollViewSnapshot &parent() const { return m_parent; }
    // None when the view cannot be made or has no size.
    [[nodiscard]] std::optional<QImage> snapshot() const;

private:
    ScrollViewSnapshot m_parent;
    QPointer<QQmlEngine> m_engine;
};
