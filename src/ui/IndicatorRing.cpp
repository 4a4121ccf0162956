/*
 * Paints a ring of dots that grow more opaque with their index. The setters ignore a value that
 * changes nothing, and otherwise schedule a repaint before they signal.
 */
#include "ui/IndicatorRing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

IndicatorRing::IndicatorRing(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void IndicatorRing::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void IndicatorRing::setDots(int dots)
{
    // paint() divides by m_dots - 1, so one dot is not allowed.
    dots = std::max(2, dots);
    if (dots == m_dots)
        return;
    m_dots = dots;
    update();
    emit dotsChanged();
}

qreal IndicatorRing::dotDiameter() const
{
    return std::max(2.0, std::min(width(), height()) / 7);
}

QPointF IndicatorRing::dotCentre(int index) const
{
    const double angle = double(index) / m_dots * 2 * std::numbers::pi;
    const qreal dot = dotDiameter();
    // Taking half a dot off each radius keeps the dots' outer edges within the item.
    return { width() / 2 + std::sin(angle) * (width() - dot) / 2,
        height() / 2 - std::cos(angle) * (height() - dot) / 2 };
}

void IndicatorRing::paint(QPainter *painter)
{
    const qreal dot = dotDiameter();
    painter->setPen(Qt::NoPen);
    for (int index = 0; index < m_dots; ++index) {
        QColor shade = m_color;
        // With 8 dots, index 0 gets 0.2 of the colour's own alpha, index 7 all of it.
        shade.setAlphaF(m_color.alphaF() * (0.2 + 0.8 * index / (m_dots - 1)));
        painter->setBrush(shade);
        const QPointF centre = dotCentre(index);
        painter->drawEllipse(centre, dot / 2, dot / 2);
    }
}
