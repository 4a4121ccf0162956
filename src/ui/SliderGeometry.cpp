/*
 * Converts a slider's value to positions on its track through fraction(), and a touch back to a
 * value through valueAt().
 */
#include "ui/SliderGeometry.h"

#include <QVariant>
#include <algorithm>

SliderGeometry::SliderGeometry(QObject *parent)
    : QObject(parent)
{
}

qreal SliderGeometry::fraction(qreal value, qreal lower, qreal upper)
{
    // The floor of 1 also prevents a division by zero when both ends are equal.
    return (value - lower) / std::max(upper - lower, qreal(1));
}

qreal SliderGeometry::progressWidth(qreal value, qreal lower, qreal upper, qreal width)
{
    return std::max(qreal(0), fraction(value, lower, upper) * width);
}

qreal SliderGeometry::thumbOffset(qreal value, qreal lower, qreal upper, qreal width, qreal thumbSize)
{
    // At 100 of 0 to 100, a thumb of 20 on a track of 200 starts at 190, centred on the end.
    return std::max(qreal(0), fraction(value, lower, upper) * width - thumbSize / 2);
}

qreal SliderGeometry::valueAt(qreal x, qreal width, qreal lower, qreal upper)
{
    const qreal position = width > 0 ? std::clamp(x / width, qreal(0), qreal(1)) : 0;
    return lower + (upper - lower) * position;
}

qreal SliderGeometry::height(qreal thumbSize)
{
    return std::max(thumbSize, minimumHeight);
}

void SliderGeometry::writeValue(QObject *control, qreal value)
{
    if (control)
        control->setProperty("value", value);
}
