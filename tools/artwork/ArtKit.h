#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRandomGenerator>

class QPainter;

// The brushes every Velmo picture is painted with, so that they share one night
// sky: its palette, glows, stars, clouds, ridges and moons. Every random choice
// comes from the seed, so a picture paints the same each time.
class ArtKit {
public:
    explicit ArtKit(quint32 seed);

    // The palette.
    static QColor ink() { return QColor(0x07, 0x06, 0x1a); }
    static QColor navy() { return QColor(0x0e, 0x0c, 0x2e); }
    static QColor indigo() { return QColor(0x22, 0x1c, 0x57); }
    static QColor violet() { return QColor(0x3a, 0x2c, 0x7a); }
    static QColor accent() { return QColor(0x7b, 0x6c, 0xf6); }
    static QColor lavender() { return QColor(0xa9, 0x9c, 0xff); }
    static QColor orchid() { return QColor(0xc0, 0x7c, 0xe0); }
    static QColor moonlight() { return QColor(0xff, 0xf6, 0xda); }
    static QColor starlight() { return QColor(0xe6, 0xe9, 0xff); }
    static QColor gold() { return QColor(0xff, 0xd3, 0x7a); }

    [[nodiscard]] static QImage canvas(QSize size);
    [[nodiscard]] static QColor mix(const QColor &a, const QColor &b, double t);
    [[nodiscard]] static QColor alpha(QColor c, double opacity);
    // Fades a picture out towards its edges (shares of its height and width), so it
    // melts into the screen behind it.
    static void fadeEdges(QImage &image, double top, double bottom, double sides);
    // A Gaussian-like blur of about `radius` pixels (three box passes).
    static void blur(QImage &image, double radius);

    double uniform(double low, double high);
    bool chance(double probability);

    // A soft round light.
    static void glow(QPainter &p, QPointF centre, double radius, const QColor &colour, double opacity);
    // A four-pointed twinkle with a halo.
    static void sparkle(QPainter &p, QPointF centre, double radius, const QColor &colour, double opacity = 1);
    [[nodiscard]] static QPainterPath sparklePath(QPointF centre, double radius);
    [[nodiscard]] static QPainterPath starPath(QPointF centre, double outer, double inner, int points = 5);
    // Stars over `area`, thinning out towards its bottom by `fade` (0: even).
    void starField(QPainter &p, const QRectF &area, int count, double unit, double fade = 0.6);
    // A cloud bank: puffs along a baseline, lit from above.
    [[nodiscard]] QPainterPath cloudShape(QPointF baseLeft, double width, double height, int puffs);
    void paintCloud(
        QImage &layer, const QPainterPath &shape, const QColor &top, const QColor &bottom, double softness);
    // A mountain ridge from x = 0 to width, closed below at `bottom`.
    [[nodiscard]] QPainterPath ridge(
        double width, double baseY, double height, double bottom, int peaks, double roughness);
    // The moon: a halo, the disk, and (with `phase` > 0) the shadow of a crescent.
    static void moon(QPainter &p, QPointF centre, double radius, double phase, double haloScale = 5.0);
    [[nodiscard]] static QPainterPath crescentPath(QPointF centre, double radius, double phase);

private:
    QRandomGenerator m_random;
};
