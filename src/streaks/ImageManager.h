#pragma once

#include "ImageShareTransferable.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <optional>

// Holds the streak picture the share button sends. The home screen owns one and
// asks it to render the picture ahead of time, so that the sheet can share at once:
//     ImageManager { id: imageManager }
//     imageManager.renderStreakShareImage(n, Screen.devicePixelRatio)
// The item stays until a new rendering replaces it.
class ImageManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // An imageShareTransferable once a rendering finished, else undefined.
    Q_PROPERTY(
        QVariant imageShareTransferable READ imageShareTransferableValue NOTIFY imageShareTransferableChanged)

public:
    static inline const QUrl shareImageView
        = QUrl(QStringLiteral("qrc:/Velmo/streaks/StreakShareImageView.qml"));

    explicit ImageManager(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<ImageShareTransferable> &imageShareTransferable() const
    {
        return m_imageShareTransferable;
    }
    [[nodiscard]] QVariant imageShareTransferableValue() const;
    void setImageShareTransferable(const ImageShareTransferable &item);

    // For a manager made outside QML; one made by QML renders with its own engine.
    void setEngine(QQmlEngine *engine) { m_engine = engine; }

    // Renders the share picture of `totalDayStreak` at `displayScale` on a later
    // turn of the event loop and stores it with the caption "Velmo"; a rendering
    // that yields no image changes nothing. `finished` tells either way.
    Q_INVOKABLE void renderStreakShareImage(int totalDayStreak, qreal displayScale);
    // The same at once; true when an image was stored.
    bool renderStreakShareImageNow(int totalDayStreak, qreal displayScale);

signals:
    void imageShareTransferableChanged();
    void renderingFinished(bool stored);

private:
    [[nodiscard]] QQmlEngine *engine() const;

    std::optional<ImageShareTransferable> m_imageShareTransferable;
    QPointer<QQmlEngine> m_engine;
};
