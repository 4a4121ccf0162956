#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>

// The ring of a progress indicator: `dots` dots around the item's centre, from
// faint to full `color` clockwise from the top, the brightest just left of the
// top. One painted item rather than an item per dot: every card whose artwork is
// still coming shows one, and the window's first frame makes them all.
class IndicatorRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int dots READ dots WRITE setDots NOTIFY dotsChanged)

public:
    explicit IndicatorRing(QQuickItem *parent = nullptr);

    [[nodiscard]] const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] int dots() const { return m_dots; }
    void setDots(int dots);

    // Where dot `index` (0 the faintest) is centred, and its diameter, in the
    // item's coordinates.
    [[nodiscard]] QPointF dotCentre(int index) const;
    [[nodiscard]] qreal dotDiameter() const;

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void dotsChanged();

private:
    QColor m_color = Qt::white;
    int m_dots = 8;
};
