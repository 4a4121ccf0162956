#pragma once

#include <QColor>
#include <QQuickImageProvider>

// Draws a catalogue picture in one colour ("template" rendering): the picture's
// alpha shapes the colour. Ids are "<name>/<aarrggbb>".
class TintedImageProvider : public QQuickImageProvider {
public:
    TintedImageProvider();

    [[nodiscard]] static QString id(const QString &name, const QColor &color);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
