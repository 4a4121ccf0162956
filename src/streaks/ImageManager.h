#pragma once

#include "streaks/ImageShareTransferable.h"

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
    // The width the picture is laid out at: the screen's, in layout points.
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewWidthChanged)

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

    // The phone frame's width until the screen says otherwise.
    static constexpr qreal defaultViewWidth = 375;
    [[nodiscard]] qreal viewWidth() const { return m_viewWidth; }
    void setViewWidth(qreal width);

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
    void viewWidthChanged();
    void renderingFinished(bool stored);

private:
    [[nodiscard]] QQmlEngine *engine() const;

    qreal m_viewWidth = defaultViewWidth;

    std::optional<ImageShareTransferable> m_imageShareTransferable;
    QPointer<QQmlEngine> m_engine;
};
