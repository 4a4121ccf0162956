#pragma once

#include "SampleContent.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRandomGenerator>

class QPainter;

// Paints a calm night sky over a landscape: a gradient sky, stars, sometimes the Milky Way, an
// aurora, the moon or a ringed planet, soft clouds, and the scene's ground. Every choice comes from
// the seed, so a seed and a scene always give the same picture.
class SkyPainter {
public:
    SkyPainter(quint32 seed, Scene scene);

    // A square picture of size x size pixels.
    [[nodiscard]] QImage paint(int size);
    // The same kind of sky in a round badge, transparent outside the circle.
    [[nodiscard]] QImage paintBadge(int size);

private:
    struct Palette {
        QColor top;
        QColor middle;
        QColor horizon;
        QColor glow;
        QColor aurora;
    };

    double uniform(double low, double high);
    double gaussian();
    bool chance(double probability);

    void paintSky(QPainter &p);
    void paintMilkyWay(QPainter &p);
    void paintStars(QPainter &p);
    void paintAurora(QPainter &p);
    void paintMoon(QPainter &p);
    void paintPlanet(QPainter &p);
    void paintClouds(QPainter &p);
    void paintGround(QPainter &p, QImage &image);
    void paintMountains(QPainter &p, int layers);
    void paintHills(QPainter &p, int layers, bool trees);
    void paintTree(QPainter &p, QPointF foot, double height, const QColor &colour);
    void paintCottage(QPainter &p);
    void paintSea(QPainter &p);
    void paintLighthouse(QPainter &p);
    void paintReflection(QPainter &p, const QImage &image);
    void paintPlanetHorizon(QPainter &p);
    void paintVignette(QPainter &p);

    [[nodiscard]] QColor groundColour(int layer, int layers) const;
    [[nodiscard]] QPainterPath ridge(double baseY, double height, double roughness);

    quint32 m_seed;
    Scene m_scene;
    QRandomGenerator m_random;
    Palette m_palette;
    double m_size = 0;
    double m_horizon = 0;
    bool m_hasMoon = false;
    QPointF m_moonCentre;
    double m_moonRadius = 0;
    // Top edge of the nearest ground, where trees and houses stand.
    QList<QPointF> m_frontEdge;
};
