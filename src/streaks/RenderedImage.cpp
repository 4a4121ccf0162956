/*
 * Draws a picture centred in the item and derives the implicit size from it.
 */
#include "streaks/RenderedImage.h"

#include <QPainter>

RenderedImage::RenderedImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void RenderedImage::setImage(const QImage &image)
{
    if (image == m_image)
        return;
    m_image = image;
    // Pixels become layout points: 750 pixels at ratio 2 give an implicit width of 375.
    const qreal ratio = m_image.isNull() ? 1 : m_image.devicePixelRatio();
    setImplicitSize(m_image.width() / ratio, m_image.height() / ratio);
    emit imageChanged();
    update();
}

void RenderedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // A 300x600 picture in a 200x200 item becomes 100x200, with 50 left free on either side.
    QSizeF fitted = m_image.size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
