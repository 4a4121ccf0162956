/*
 * Renders the streak picture through ScrollViewSnapshot and keeps the result for sharing. The
 * queued call ends in the immediate one.
 */
#include "streaks/ImageManager.h"

#include "streaks/ScrollViewSnapshot.h"

#include <QTimer>

ImageManager::ImageManager(QObject *parent)
    : QObject(parent)
{
}

void ImageManager::setViewWidth(qreal width)
{
    if (qFuzzyCompare(m_viewWidth, width))
        return;
    m_viewWidth = width;
    emit viewWidthChanged();
}

QVariant ImageManager::imageShareTransferableValue() const
{
    return m_imageShareTransferable ? QVariant::fromValue(*m_imageShareTransferable) : QVariant();
}

void ImageManager::setImageShareTransferable(const ImageShareTransferable &item)
{
    m_imageShareTransferable = item;
    emit imageShareTransferableChanged();
}

QQmlEngine *ImageManager::engine() const
{
    // An engine given by setEngine() wins. qmlEngine() is null for an object made outside QML, and
    // then no picture is rendered.
    return m_engine ? m_engine.get() : qmlEngine(this);
}

// The streak and scale are fixed at the call, but the view width is read when the timer fires.
// Destroying the manager first cancels the rendering.
void ImageManager::renderStreakShareImage(int totalDayStreak, qreal displayScale)
{
    // Not inside the caller's handler: the rendering creates and lays out a view.
    QTimer::singleShot(0, this,
        [this, totalDayStreak, displayScale] { renderStreakShareImageNow(totalDayStreak, displayScale); });
}

bool ImageManager::renderStreakShareImageNow(int totalDayStreak, qreal displayScale)
{
    QQmlEngine *qml = engine();
    std::optional<QImage> image;
    if (qml) {
        const ScrollViewSnapshot::Coordinator coordinator(
            { shareImageView, { { QStringLiteral("totalDayStreak"), totalDayStreak } }, m_viewWidth,
                displayScale },
            *qml);
        image = coordinator.snapshot();
    }
    if (image)
        setImageShareTransferable({ *image, ImageShareTransferable::defaultCaption });
    // Emitted after storing, so a handler already sees the new picture.
    emit renderingFinished(image.has_value());
    return image.has_value();
}
