#pragma once

#include <QObject>
#include <QQmlEngine>

// The seek slider's arithmetic, shared by CustomSliderView and its tests. A span
// below 1 is measured as 1, so a short range fills only part of the track; a
// touch maps onto the full range, clamped to its ends.
class SliderGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal minimumHeight = 10;

    explicit SliderGeometry(QObject *parent = nullptr);

    // (value - lower) / max(upper - lower, 1)
    [[nodiscard]] Q_INVOKABLE static qreal fraction(qreal value, qreal lower, qreal upper);
    // max(0, fraction x width)
    [[nodiscard]] Q_INVOKABLE static qreal progressWidth(qreal value, qreal lower, qreal upper, qreal width);
    // max(0, fraction x width - thumbSize / 2)
    [[nodiscard]] Q_INVOKABLE static qreal thumbOffset(
        qreal value, qreal lower, qreal upper, qreal width, qreal thumbSize);
    // lower + (upper - lower) x clamp(x / width, 0, 1); lower on a track of no width.
    [[nodiscard]] Q_INVOKABLE static qreal valueAt(qreal x, qreal width, qreal lower, qreal upper);
    // max(thumbSize, 10)
    [[nodiscard]] Q_INVOKABLE static qreal height(qreal thumbSize);

    // Sets a control's "value" from C++, so that a binding its owner placed on it
    // stays in force (a JavaScript assignment would drop it): the owner's value
    // takes over again at its next change, as with the controls of Qt Quick.
    Q_INVOKABLE static void writeValue(QObject *control, qreal value);
};
