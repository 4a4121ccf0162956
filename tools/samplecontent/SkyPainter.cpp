/*
 * Paints a random night landscape as a square image, or the same picture cut to a round badge.
 * paint() reseeds the generator, picks a palette and a horizon for the scene, then works from back
 * to front: sky, stars, planet or moon, clouds, ground, darkened edges. The painters share m_size,
 * m_horizon, m_palette and m_random, and some leave results for later ones: paintMoon() its
 * position for the sea, paintHills() the outline in m_frontEdge where the cottage stands. Each
 * random draw moves the generator on, so adding or reordering one changes the rest of a seed's
 * picture.
 */
#include "SkyPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Blends channel by channel, alpha included: t = 0 gives a, t = 1 gives b. Callers keep t between
// 0 and 1.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Takes the colour by value, so a palette entry passed in stays as it was. The clamp keeps
// computed alphas within the range setAlpha() accepts.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

// Turns the hue a few degrees so that pictures sharing a palette still differ.
QColor shiftHue(const QColor &c, double degrees)
{
    float h = 0, s = 0, v = 0, a = 0;
    c.getHsvF(&h, &s, &v, &a);
    // Greys have no hue and getHsvF() reports -1 for them; shifting that would give them a colour.
    if (h < 0)
        return c;
    // Adding 1 before fmod keeps a negative shift from leaving the 0 to 1 range: hue 0.01 turned
    // by -10 degrees is 0.01 - 0.028 + 1 = 0.982, just below red on the other side of the circle.
    double shifted = std::fmod(h + degrees / 360.0 + 1.0, 1.0);
    return QColor::fromHsvF(float(shifted), s, v, a);
}

QColor hex(const char *name)
{
    return QColor::fromString(QLatin1String(name));
}

} // namespace

SkyPainter::SkyPainter(quint32 seed, Scene scene)
    : m_seed(seed)
    , m_scene(scene)
{
}

// generateDouble() is at least 0 and below 1, so low can come up but high is not meant to. That is
// why int(uniform(10, 22)) yields 10 to 21.
double SkyPainter::uniform(double low, double high)
{
    return low + (high - low) * m_random.generateDouble();
}

// Box-Muller transform: two uniform draws become one normally distributed value with mean 0 and
// deviation 1. The result has no hard limit, so callers scale it to a spread rather than a range.
double SkyPainter::gaussian()
{
    // Turns the range from 0 up to 1 into one that excludes 0, because log(0) is minus infinity.
    const double u = 1.0 - m_random.generateDouble();
    const double v = m_random.generateDouble();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(twoPi * v);
}

// Uses up one draw whatever the answer. Where a scene test stands before it with &&, a failed test
// skips the draw as well.
bool SkyPainter::chance(double probability)
{
    return m_random.generateDouble() < probability;
}

QImage SkyPainter::paint(int size)
{
    // Restart the generator so painting twice gives the same picture.
    m_random.seed(m_seed);
    m_size = size;
    // Results of an earlier run must go too: a leftover m_hasMoon would lay a path of moonlight on
    // a sea without a moon.
    m_frontEdge.clear();
    m_hasMoon = false;

    // Each row holds top, middle, horizon, glow and aurora, in that order.
    static const std::array<Palette, 6> palettes { {
        { hex("#070a1f"), hex("#1c1c4a"), hex("#4b3474"), hex("#c48bb0"), hex("#6ff0c0") },
        { hex("#040b1a"), hex("#0d2348"), hex("#1f4f78"), hex("#79b7c9"), hex("#7cf5d4") },
        { hex("#0b0619"), hex("#2a1250"), hex("#5e2d7e"), hex("#e08ca0"), hex("#9d8cff") },
        { hex("#02060f"), hex("#0a1b36"), hex("#1e3a60"), hex("#5d86b0"), hex("#58e0a8") },
        { hex("#0a0822"), hex("#211a4d"), hex("#463f85"), hex("#a39be0"), hex("#7ef7e0") },
        { hex("#0c0614"), hex("#2b0f3a"), hex("#5a2350"), hex("#d98a9c"), hex("#b1f0a0") },
    } };
    const Palette &base = palettes[m_random.bounded(int(palettes.size()))];
    // One shift serves four of the colours so that they keep their relation to each other; the
    // aurora stays as listed.
    const double hueShift = uniform(-10, 10);
    m_palette = { shiftHue(base.top, hueShift), shiftHue(base.middle, hueShift),
        shiftHue(base.horizon, hueShift), shiftHue(base.glow, hueShift), base.aurora };

    // Sets the horizon as a fraction of the height, measured from the top. A new Scene value needs
    // a case here and in paintGround(), or m_horizon keeps whatever it held before.
    switch (m_scene) {
    case Scene::Mountains:
        m_horizon = uniform(0.62, 0.7);
        break;
    case Scene::Hills:
    case Scene::Forest:
    case Scene::Cottage:
        m_horizon = uniform(0.64, 0.72);
        break;
    case Scene::Sea:
        m_horizon = uniform(0.6, 0.68);
        break;
    case Scene::Lake:
        // Must stay above 0.5: paintReflection() mirrors as many rows above the water as there are
        // below it, and a higher waterline would leave too few.
        m_horizon = uniform(0.52, 0.58);
        break;
    case Scene::Space:
        m_horizon = uniform(0.82, 0.95);
        break;
    }
    // From here on m_horizon is in pixels, which is what all the painters expect.
    m_horizon *= m_size;

    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Painters rely on starting without a pen. Those that set one put NoPen back or use save() and
    // restore(); otherwise later shapes would get outlines.
    p.setPen(Qt::NoPen);

    // Has to come first: a new QImage holds undefined pixels, and this step fills the whole
    // square.
    paintSky(p);
    if (chance(m_scene == Scene::Space ? 0.9 : 0.4))
        paintMilkyWay(p);
    paintStars(p);
    if (m_scene != Scene::Space && chance(m_scene == Scene::Mountains || m_scene == Scene::Lake ? 0.55 : 0.3))
        paintAurora(p);
    // A picture gets a planet or a moon, not both. In space the moon is tried only when the planet
    // fails, so it appears with a chance of 0.35 * 0.8 = 0.28; elsewhere the planet is ruled out
    // without a draw and the moon has 0.8.
    if (m_scene == Scene::Space && chance(0.65))
        paintPlanet(p);
    else if (chance(0.8))
        paintMoon(p);
    if (m_scene != Scene::Space && chance(0.55))
        paintClouds(p);
    // Comes after everything in the sky, so the land hides what hangs below the horizon. The image
    // goes along with the painter because the lake reads back the pixels painted so far.
    paintGround(p, image);
    paintVignette(p);
    // The painter must let go of the image before the image is returned.
    p.end();
    return image;
}

// Runs a full paint() first, so the badge shows the same picture as paint() at that size and
// replaces the shared state in the same way.
QImage SkyPainter::paintBadge(int size)
{
    const QImage sky = paint(size);
    QImage badge(size, size, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels of the new image, so the corners outside the circle stay
    // transparent.
    badge.fill(Qt::transparent);
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setClipPath(circle);
    p.drawImage(0, 0, sky);
    // The ring is centred on the circle's edge, so the clip would cut off its outer half. At size
    // 180 the pen is 2 pixels wide and, on a circle inset by 1, just reaches the border.
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 255, 255, 70), size / 90.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(circle);
    p.end();
    return badge;
}

void SkyPainter::paintSky(QPainter &p)
{
    // The gradient ends at the horizon; below it the last colour simply continues, which gives the
    // ground a filled backdrop.
    QLinearGradient sky(0, 0, 0, m_horizon);
    sky.setColorAt(0, m_palette.top);
    sky.setColorAt(uniform(0.45, 0.65), m_palette.middle);
    sky.setColorAt(1, m_palette.horizon);
    p.fillRect(QRectF(0, 0, m_size, m_size), sky);

    // A faint glow where the sky meets the land, as if the last light lingered there.
    const QPointF centre(uniform(0.2, 0.8) * m_size, m_horizon);
    p.save();
    p.translate(centre);
    // Flattens the round glow to 45 percent of its height. The ellipse has radius m_size while the
    // gradient ends at 0.8 of that at most, so the glow has faded out before the shape's edge.
    p.scale(1.0, 0.45);
    QRadialGradient glow(QPointF(0, 0), m_size * uniform(0.55, 0.8));
    glow.setColorAt(0, withAlpha(m_palette.glow, int(uniform(80, 130))));
    glow.setColorAt(1, withAlpha(m_palette.glow, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), m_size, m_size);
    p.restore();
}

void SkyPainter::paintMilkyWay(QPainter &p)
{
    // The band starts and ends a tenth of the width outside the picture, so its ends stay out of
    // view. Points are placed by a uniform step along the line and a gaussian step across it,
    // which makes the middle dense and the borders soft.
    const QPointF from(-0.1 * m_size, uniform(0.0, 0.5) * m_horizon);
    const QPointF to(1.1 * m_size, uniform(0.1, 0.7) * m_horizon);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Unit vector across the band. The line is at least 1.2 times the picture's width, so length
    // is not 0 for a real size.
    const QPointF normal(-along.y() / length, along.x() / length);
    const double width = uniform(0.04, 0.07) * m_size;

    p.save();
    // Screen mode can only lighten, so overlapping blobs build up a haze. It has to be undone
    // before the dust lane below, which must darken.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    const QColor haze = mix(m_palette.glow, Qt::white, 0.5);
    for (int i = 0; i < 46; ++i) {
        const QPointF at = from + along * uniform(0, 1) + normal * gaussian() * width * 0.7;
        const double radius = uniform(0.05, 0.13) * m_size;
        QRadialGradient blob(at, radius);
        blob.setColorAt(0, withAlpha(haze, int(uniform(10, 22))));
        blob.setColorAt(1, withAlpha(haze, 0));
        p.setBrush(blob);
        p.drawEllipse(at, radius, radius);
    }
    const double unit = m_size / 600.0;
    for (int i = 0; i < 1400; ++i) {
        const QPointF at = from + along * uniform(0, 1) + normal * gaussian() * width;
        // Stars scattered below the horizon are dropped, because scenes without solid ground there
        // would show them.
        if (at.y() > m_horizon)
            continue;
        const double r = uniform(0.25, 0.7) * unit;
        p.setBrush(QColor(255, 250, 240, int(uniform(50, 170))));
        p.drawEllipse(at, r, r);
    }
    p.restore();

    // A dark lane of dust down the middle of the band.
    for (int i = 0; i < 18; ++i) {
        const QPointF at = from + along * uniform(0.1, 0.9) + normal * gaussian() * width * 0.15;
        const double radius = uniform(0.02, 0.045) * m_size;
        QRadialGradient dust(at, radius);
        dust.setColorAt(0, withAlpha(m_palette.top, 45));
        dust.setColorAt(1, withAlpha(m_palette.top, 0));
        p.setBrush(dust);
        p.drawEllipse(at, radius, radius);
    }
}

void SkyPainter::paintStars(QPainter &p)
{
    // Sizes are designed for a picture 600 pixels wide; unit scales them to the real one.
    const double unit = m_size / 600.0;
    // The count grows with the area: at 600 pixels 360000 / 900 = 400, varied to between 280 and
    // 520, and 1.8 times as many in space.
    const int count
        = int(m_size * m_size / 900.0 * uniform(0.7, 1.3) * (m_scene == Scene::Space ? 1.8 : 1.0));
    const QColor cool = hex("#cfd8ff");
    const QColor warm = hex("#ffe6c0");
    for (int i = 0; i < count; ++i) {
        // An exponent above 1 pulls values towards 0, so stars crowd at the top: a draw of 0.5
        // lands at 0.39 of the way down to the horizon.
        const QPointF at(uniform(0, m_size), std::pow(uniform(0, 1), 1.35) * m_horizon);
        // Cubing makes most stars tiny: a draw of 0.5 gives 0.3 + 0.125 * 1.2 = 0.45 units, while
        // the largest come near 1.5.
        const double r = (0.3 + std::pow(uniform(0, 1), 3.0) * 1.2) * unit;
        // Stars dim towards the horizon, from full strength at the top to 0.4 of it at the bottom
        // of the sky.
        const double fade = 1.0 - 0.6 * at.y() / m_horizon;
        const int alpha = int((100 + uniform(0, 155)) * fade);
        const QColor colour = mix(Qt::white, chance(0.5) ? cool : warm, uniform(0, 0.6));
        if (chance(0.04)) {
            const double glowRadius = r * uniform(5, 8);
            QRadialGradient glow(at, glowRadius);
            glow.setColorAt(0, withAlpha(colour, alpha / 2));
            glow.setColorAt(1, withAlpha(colour, 0));
            p.setBrush(glow);
            p.drawEllipse(at, glowRadius, glowRadius);
        }
        p.setBrush(withAlpha(colour, alpha));
        p.drawEllipse(at, r, r);
    }

    // A few bright stars with a soft cross of light.
    const int sparkles = 2 + m_random.bounded(3);
    for (int i = 0; i < sparkles; ++i) {
        const QPointF at(uniform(0.05, 0.95) * m_size, uniform(0.05, 0.6) * m_horizon);
        const double arm = uniform(5, 11) * unit;
        for (const QPointF &direction : { QPointF(1, 0), QPointF(0, 1) }) {
            // The gradient spans the arm's own end points, so each ray is brightest at the star
            // and gone at both tips.
            QLinearGradient ray(at - direction * arm, at + direction * arm);
            ray.setColorAt(0, QColor(255, 255, 255, 0));
            ray.setColorAt(0.5, QColor(255, 255, 255, 200));
            ray.setColorAt(1, QColor(255, 255, 255, 0));
            p.setPen(QPen(QBrush(ray), 0.9 * unit));
            p.drawLine(at - direction * arm, at + direction * arm);
        }
        p.setPen(Qt::NoPen);
        QRadialGradient glow(at, arm * 0.6);
        glow.setColorAt(0, QColor(255, 255, 255, 150));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glow);
        p.drawEllipse(at, arm * 0.6, arm * 0.6);
    }
}

void SkyPainter::paintAurora(QPainter &p)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    const int curtains = 1 + m_random.bounded(2);
    // Column width: 2 pixels at size 600, and no less than 1 for small pictures.
    const double step = std::max(1.0, m_size / 300.0);
    for (int c = 0; c < curtains; ++c) {
        const QColor colour = c == 0 ? m_palette.aurora : mix(m_palette.aurora, m_palette.glow, 0.6);
        const double baseY = uniform(0.35, 0.6) * m_horizon;
        const double amplitude = uniform(0.04, 0.09) * m_size;
        const double height = uniform(0.14, 0.3) * m_size;
        // The f values are numbers of waves across the picture and the a values their phases. The
        // first two pairs bend the lower edge, the third varies the height and the fourth the
        // brightness.
        const double f1 = uniform(0.8, 2.2), f2 = uniform(2.5, 4.5), f3 = uniform(1.0, 3.0),
                     f4 = uniform(3, 6);
        const double a1 = uniform(0, twoPi), a2 = uniform(0, twoPi), a3 = uniform(0, twoPi),
                     a4 = uniform(0, twoPi);
        const double strength = uniform(70, 120);
        for (double x = 0; x < m_size; x += step) {
            const double t = x / m_size;
            const double y = baseY + amplitude * std::sin(twoPi * f1 * t + a1)
                + amplitude * 0.35 * std::sin(twoPi * f2 * t + a2);
            // The factor runs from 0.1 to 1, so a column neither vanishes nor turns upside down.
            const double h = height * (0.55 + 0.45 * std::sin(twoPi * f3 * t + a3));
            // Rays: each column flickers a little on its own.
            const double intensity = (0.55 + 0.45 * std::sin(twoPi * f4 * t + a4)) * uniform(0.7, 1.0);
            // Runs upwards from just below the edge line. With its peak at 0.08, the light is
            // strongest near the lower edge and thins out towards the top.
            QLinearGradient curtain(x, y + 0.02 * m_size, x, y - h);
            curtain.setColorAt(0, withAlpha(colour, 0));
            curtain.setColorAt(0.08, withAlpha(colour, int(strength * intensity)));
            curtain.setColorAt(0.35, withAlpha(colour, int(strength * intensity * 0.45)));
            curtain.setColorAt(1, withAlpha(colour, 0));
            // The extra half pixel of width makes columns overlap, so no dark seams show between
            // them.
            p.fillRect(QRectF(x, y - h, step + 0.5, h + 0.02 * m_size), curtain);
        }
    }
    p.restore();
}

void SkyPainter::paintMoon(QPainter &p)
{
    // Tells paintSea() that there is a moon; the centre stored below places the path of light
    // under it.
    m_hasMoon = true;
    m_moonRadius = uniform(0.045, 0.08) * m_size;
    m_moonCentre = QPointF(uniform(0.18, 0.82) * m_size, uniform(0.15, 0.45) * m_horizon);
    const QPointF c = m_moonCentre;
    const double r = m_moonRadius;

    const QColor light = hex("#fffbea");
    QRadialGradient halo(c, r * 5.5);
    halo.setColorAt(0, withAlpha(mix(m_palette.glow, light, 0.6), 90));
    halo.setColorAt(0.25, withAlpha(mix(m_palette.glow, light, 0.4), 35));
    halo.setColorAt(1, withAlpha(m_palette.glow, 0));
    p.setBrush(halo);
    p.drawEllipse(c, r * 5.5, r * 5.5);

    QPainterPath disk;
    disk.addEllipse(c, r, r);
    QPainterPath lit = disk;
    if (chance(0.6)) {
        // A crescent or gibbous moon: the disk minus an offset shadow circle.
        const double side = chance(0.5) ? 1.0 : -1.0;
        QPainterPath shadow;
        // The sideways offset sets the phase. Leaving out the vertical part, 0.45 r leaves a lit
        // strip of about 0.43 r, a crescent, and 1.25 r leaves about 1.23 r, more than half the
        // disk.
        shadow.addEllipse(
            c + QPointF(side * r * uniform(0.45, 1.25), -r * uniform(0.0, 0.3)), r * 1.02, r * 1.02);
        lit = disk.subtracted(shadow);
        // The dark side still shows faintly against the sky.
        p.setBrush(withAlpha(mix(m_palette.middle, light, 0.15), 140));
        p.drawPath(disk);
    }
    QRadialGradient face(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    face.setColorAt(0, light);
    face.setColorAt(1, hex("#e2d8b8"));
    p.setBrush(face);
    p.drawPath(lit);

    p.save();
    // Keeps the craters off the dark side; the disk's outline alone would not be enough for a
    // crescent.
    p.setClipPath(lit);
    const int craters = 4 + m_random.bounded(4);
    for (int i = 0; i < craters; ++i) {
        const double angle = uniform(0, twoPi), distance = uniform(0, 0.75) * r,
                     size = uniform(0.08, 0.22) * r;
        p.setBrush(QColor(196, 186, 158, int(uniform(50, 100))));
        p.drawEllipse(
            c + QPointF(std::cos(angle), std::sin(angle)) * distance, size, size * uniform(0.8, 1.0));
    }
    p.restore();
}

void SkyPainter::paintPlanet(QPainter &p)
{
    const double r = uniform(0.08, 0.13) * m_size;
    const QPointF c(uniform(0.25, 0.75) * m_size, uniform(0.25, 0.5) * m_horizon);
    const double tilt = uniform(-22, 22);
    const QColor body = mix(m_palette.glow, hex("#f4d9a8"), uniform(0.2, 0.7));
    const QColor ring = withAlpha(mix(body, Qt::white, 0.4), 170);

    QRadialGradient halo(c, r * 3);
    halo.setColorAt(0, withAlpha(body, 60));
    halo.setColorAt(1, withAlpha(body, 0));
    p.setBrush(halo);
    p.drawEllipse(c, r * 3, r * 3);

    // Draws one half of both rings. The clip is set after the rotation, so it splits them along
    // their tilted long axis. Its reach of 3 r leaves room for the outer ring at 2.35 r plus its
    // pen.
    auto drawRing = [&](bool front) {
        p.save();
        p.translate(c);
        p.rotate(tilt);
        p.setClipRect(front ? QRectF(-3 * r, 0, 6 * r, 3 * r) : QRectF(-3 * r, -3 * r, 6 * r, 3 * r));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ring, r * 0.12));
        p.drawEllipse(QPointF(0, 0), r * 2.0, r * 0.42);
        p.setPen(QPen(withAlpha(ring, 80), r * 0.08));
        p.drawEllipse(QPointF(0, 0), r * 2.35, r * 0.52);
        p.restore();
    };
    // The far half goes under the disk and the near half over it at the end, so the ring appears
    // to pass around the planet.
    drawRing(false);

    QPainterPath disk;
    disk.addEllipse(c, r, r);
    QRadialGradient face(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    face.setColorAt(0, mix(body, Qt::white, 0.35));
    face.setColorAt(0.6, body);
    face.setColorAt(1, mix(body, m_palette.top, 0.7));
    p.setBrush(face);
    p.drawPath(disk);
    p.save();
    // Set before the painter is moved and turned, because disk is in picture coordinates. It trims
    // the straight bands to the round body.
    p.setClipPath(disk);
    p.translate(c);
    p.rotate(tilt);
    for (int i = 0; i < 5; ++i) {
        const double y = uniform(-0.9, 0.9) * r;
        p.setBrush(withAlpha(mix(body, m_palette.middle, 0.5), int(uniform(25, 60))));
        p.drawRect(QRectF(-r, y, 2 * r, uniform(0.05, 0.18) * r));
    }
    p.restore();
    drawRing(true);
}

void SkyPainter::paintClouds(QPainter &p)
{
    const int clouds = 2 + m_random.bounded(3);
    const QColor colour = mix(m_palette.middle, hex("#d8d0ff"), 0.3);
    for (int i = 0; i < clouds; ++i) {
        const QPointF centre(uniform(0, 1) * m_size, uniform(0.25, 0.85) * m_horizon);
        const double width = uniform(0.2, 0.45) * m_size;
        const int puffs = 8 + m_random.bounded(7);
        for (int j = 0; j < puffs; ++j) {
            // Puffs scatter six times as far sideways as up and down, which gives a long flat
            // bank. Each is faint, and where they overlap the cloud thickens.
            const QPointF at = centre + QPointF(gaussian() * width * 0.3, gaussian() * width * 0.05);
            const double radius = uniform(0.04, 0.1) * m_size;
            p.save();
            p.translate(at);
            p.scale(1.0, 0.5);
            QRadialGradient puff(QPointF(0, 0), radius);
            puff.setColorAt(0, withAlpha(colour, int(uniform(35, 60))));
            puff.setColorAt(1, withAlpha(colour, 0));
            p.setBrush(puff);
            p.drawEllipse(QPointF(0, 0), radius, radius);
            p.restore();
        }
    }
}

QColor SkyPainter::groundColour(int layer, int layers) const
{
    // Far ridges take on the haze of the horizon; the nearest is almost black.
    const double depth = layers <= 1 ? 1.0 : double(layer) / (layers - 1);
    const QColor far = mix(m_palette.horizon, m_palette.top, 0.55);
    const QColor nearColour = mix(m_palette.top, Qt::black, 0.55);
    return mix(far, nearColour, depth);
}

// Midpoint displacement: starting from two random ends, each pass sets the points halfway between
// known ones to their average plus a random offset. Besides returning the closed shape, it
// replaces m_frontEdge with the new outline.
QPainterPath SkyPainter::ridge(double baseY, double height, double roughness)
{
    // Must be a power of two, so that halving the step reaches each point. With 128 there are 7
    // passes, which fill 1 + 2 + 4 + ... + 64 = 127 inner points.
    constexpr int segments = 128;
    std::array<double, segments + 1> h {};
    h[0] = uniform(0, 1);
    h[segments] = uniform(0, 1);
    double scale = 1.0;
    for (int step = segments; step > 1; step /= 2) {
        for (int i = step / 2; i < segments; i += step)
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + uniform(-0.5, 0.5) * scale;
        // Shrinks the offsets for the next, finer pass. At a roughness of 0.5 the last pass moves
        // points by 1/64 of what the first did; larger values give a more jagged line.
        scale *= roughness;
    }
    const auto [low, high] = std::minmax_element(h.begin(), h.end());
    // The heights are stretched so that the lowest point lies on baseY and the highest exactly
    // height above it. The lower limit prevents a division by 0 if all points were equal.
    const double span = std::max(1e-6, *high - *low);

    QPainterPath path(QPointF(0, m_size));
    m_frontEdge.clear();
    for (int i = 0; i <= segments; ++i) {
        const QPointF point(m_size * i / segments, baseY - height * (h[i] - *low) / span);
        path.lineTo(point);
        m_frontEdge << point;
    }
    path.lineTo(m_size, m_size);
    path.closeSubpath();
    return path;
}

void SkyPainter::paintMountains(QPainter &p, int layers)
{
    for (int i = 0; i < layers; ++i) {
        const double baseY = m_horizon + i * 0.05 * m_size;
        // Nearer ridges sit lower and are less tall, by factors of 1, 0.75 and 0.5, so the far
        // peaks remain visible. The factor would reach 0 at a fifth layer.
        const double height = uniform(0.12, 0.24) * m_size * (1.0 - 0.25 * i);
        const QPainterPath path = ridge(baseY, height, uniform(0.5, 0.6));
        const QColor colour = groundColour(i, layers);
        QLinearGradient shade(0, baseY - height, 0, m_size);
        shade.setColorAt(0, mix(colour, m_palette.glow, 0.12));
        shade.setColorAt(0.4, colour);
        shade.setColorAt(1, mix(colour, Qt::black, 0.4));
        p.setBrush(shade);
        p.drawPath(path);
    }
}

void SkyPainter::paintHills(QPainter &p, int layers, bool trees)
{
    for (int i = 0; i < layers; ++i) {
        const double baseY = m_horizon + i * 0.06 * m_size;
        const double height = uniform(0.05, 0.11) * m_size;
        const double f1 = uniform(0.4, 1.1), f2 = uniform(1.5, 3.0), a1 = uniform(0, twoPi),
                     a2 = uniform(0, twoPi);
        QPainterPath path(QPointF(0, m_size));
        m_frontEdge.clear();
        for (int s = 0; s <= 120; ++s) {
            const double t = s / 120.0;
            // The bracket stays within 0.5 - 0.35 - 0.15 = 0 and 1, so the crest lies between
            // baseY and height above it.
            const double y = baseY
                - height
                    * (0.5 + 0.35 * std::sin(twoPi * f1 * t + a1) + 0.15 * std::sin(twoPi * f2 * t + a2));
            path.lineTo(t * m_size, y);
            m_frontEdge << QPointF(t * m_size, y);
        }
        path.lineTo(m_size, m_size);
        path.closeSubpath();
        const QColor colour = groundColour(i, layers);
        QLinearGradient shade(0, baseY - height, 0, m_size);
        shade.setColorAt(0, mix(colour, m_palette.glow, 0.08));
        shade.setColorAt(1, mix(colour, Qt::black, 0.35));
        p.setBrush(shade);
        p.drawPath(path);

        // Only the two nearest hills carry trees. They are painted before the next hill, which can
        // then cover the feet of those behind.
        if (trees && i >= layers - 2) {
            const bool front = i == layers - 1;
            const int count = front ? 6 + m_random.bounded(8) : 10 + m_random.bounded(10);
            const QColor treeColour = mix(colour, Qt::black, 0.25);
            for (int k = 0; k < count; ++k) {
                const int index = m_random.bounded(int(m_frontEdge.size()));
                const double height = (front ? uniform(0.08, 0.17) : uniform(0.03, 0.06)) * m_size;
                // The foot is sunk one percent of the picture into the hill, so the trunk does not
                // float where the ground slopes.
                paintTree(p, m_frontEdge[index] + QPointF(0, 0.01 * m_size), height, treeColour);
            }
        }
    }
}

void SkyPainter::paintTree(QPainter &p, QPointF foot, double height, const QColor &colour)
{
    // A pine: three stacked triangles on a short trunk.
    const double width = height * uniform(0.32, 0.42);
    p.setBrush(colour);
    p.drawRect(QRectF(foot.x() - width * 0.06, foot.y() - height * 0.15, width * 0.12, height * 0.15));
    // The tiers start at 0.1, 0.35 and 0.6 of the height and end at 0.55, 0.75 and 0.95. Each
    // begins below the tip of the one before, so no sky shows between them.
    for (int tier = 0; tier < 3; ++tier) {
        const double bottom = foot.y() - height * (0.1 + tier * 0.25);
        const double tierWidth = width * (1.0 - tier * 0.25);
        const double top = bottom - height * (0.45 - tier * 0.05);
        QPolygonF triangle;
        triangle << QPointF(foot.x() - tierWidth / 2, bottom) << QPointF(foot.x() + tierWidth / 2, bottom)
                 << QPointF(foot.x(), top);
        p.drawPolygon(triangle);
    }
}

void SkyPainter::paintCottage(QPainter &p)
{
    // Needs the outline left by paintHills(), so that must run first; an empty m_frontEdge has no
    // element to take. With its 121 points the index falls between 36 and 84, the middle part of
    // the hill.
    const int index = int(m_frontEdge.size() * uniform(0.3, 0.7));
    const QPointF foot = m_frontEdge[index] + QPointF(0, 0.02 * m_size);
    const double w = uniform(0.11, 0.15) * m_size, h = w * 0.6, roof = w * 0.45;
    const QColor colour = mix(m_palette.top, Qt::black, 0.7);
    const QRectF walls(foot.x() - w / 2, foot.y() - h, w, h);

    // Smoke drifting up from the chimney.
    const QPointF chimney(walls.right() - w * 0.22, walls.top() - roof * 0.6);
    const double drift = uniform(-1, 1) * 0.02 * m_size;
    // Each puff is higher, wider and fainter than the last, with alpha falling from 55 to 19. The
    // smoke is drawn before the house, which then covers its lower end.
    for (int i = 0; i < 7; ++i) {
        const double radius = (0.012 + i * 0.006) * m_size;
        const QPointF at
            = chimney + QPointF(drift * i + std::sin(i * 1.3) * 0.006 * m_size, -(i + 1) * 0.022 * m_size);
        QRadialGradient puff(at, radius);
        puff.setColorAt(0, withAlpha(mix(m_palette.middle, Qt::white, 0.35), 55 - i * 6));
        puff.setColorAt(1, withAlpha(m_palette.middle, 0));
        p.setBrush(puff);
        p.drawEllipse(at, radius, radius);
    }

    p.setBrush(colour);
    p.drawRect(QRectF(chimney.x() - w * 0.05, chimney.y(), w * 0.1, roof * 0.7));
    p.drawRect(walls);
    QPolygonF roofShape;
    roofShape << QPointF(walls.left() - w * 0.08, walls.top())
              << QPointF(walls.right() + w * 0.08, walls.top()) << QPointF(foot.x(), walls.top() - roof);
    p.drawPolygon(roofShape);

    // Warm lit windows with a glow that spills onto the hill.
    const QColor lamp = hex("#ffc96b");
    const int windows = 1 + m_random.bounded(2);
    for (int i = 0; i < windows; ++i) {
        // A single window sits in the middle; two sit at 0.28 and 0.72 of the width, equally far
        // from the walls.
        const QPointF centre(
            walls.left() + w * (windows == 1 ? 0.5 : 0.28 + 0.44 * i), walls.top() + h * 0.45);
        QRadialGradient glow(centre, w * 0.6);
        glow.setColorAt(0, withAlpha(lamp, 110));
        glow.setColorAt(1, withAlpha(lamp, 0));
        p.setBrush(glow);
        p.drawEllipse(centre, w * 0.6, w * 0.6);
        p.setBrush(lamp);
        const double side = w * 0.16;
        p.drawRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
        p.setBrush(colour);
        // Two thin bars in the wall colour divide the lit square into four panes.
        p.drawRect(QRectF(centre.x() - side * 0.04, centre.y() - side / 2, side * 0.08, side));
        p.drawRect(QRectF(centre.x() - side / 2, centre.y() - side * 0.04, side, side * 0.08));
    }
}

void SkyPainter::paintSea(QPainter &p)
{
    QLinearGradient water(0, m_horizon, 0, m_size);
    water.setColorAt(0, mix(m_palette.horizon, m_palette.top, 0.45));
    water.setColorAt(1, mix(m_palette.top, Qt::black, 0.5));
    p.fillRect(QRectF(0, m_horizon, m_size, m_size - m_horizon), water);

    const double unit = m_size / 600.0;
    if (chance(0.4)) {
        // A low island far out on the horizon.
        const double left = uniform(0, 0.6) * m_size, width = uniform(0.15, 0.35) * m_size;
        // The outline starts just under the horizon and rises in a half sine wave, flat at both
        // ends. A new random height for each point makes it rugged.
        QPainterPath island(QPointF(left, m_horizon + unit));
        for (int s = 0; s <= 24; ++s) {
            const double t = s / 24.0;
            island.lineTo(
                left + t * width, m_horizon - std::sin(t * std::numbers::pi) * uniform(0.012, 0.03) * m_size);
        }
        island.closeSubpath();
        p.setBrush(groundColour(0, 2));
        p.drawPath(island);
    }

    // Glitter on the water, and the moon's path of light.
    const QColor glint = mix(m_palette.glow, Qt::white, 0.5);
    for (int i = 0; i < 90; ++i) {
        // The exponent crowds the glints near the horizon, and their length grows up to threefold
        // towards the viewer; together they suggest distance.
        const double y = m_horizon + std::pow(uniform(0, 1), 1.6) * (m_size - m_horizon);
        const double length = uniform(3, 14) * unit * (1 + 2 * (y - m_horizon) / (m_size - m_horizon));
        const double x = uniform(0, m_size);
        p.setPen(QPen(withAlpha(glint, int(uniform(12, 40))), unit));
        p.drawLine(QPointF(x - length / 2, y), QPointF(x + length / 2, y));
    }
    if (m_hasMoon) {
        const QColor moonlight = hex("#fff4d6");
        // Strokes stack up from the horizon down to the bottom edge. Going down they grow wider,
        // scatter more around the moon's x position and turn fainter.
        for (double y = m_horizon + 2 * unit; y < m_size; y += uniform(3, 6) * unit) {
            const double depth = (y - m_horizon) / (m_size - m_horizon);
            const double width = (0.02 + 0.2 * depth) * m_size * uniform(0.3, 1.0);
            const double x = m_moonCentre.x() + gaussian() * 0.015 * m_size * (1 + depth * 2);
            p.setPen(QPen(withAlpha(moonlight, int(140 * (1 - 0.6 * depth) * uniform(0.4, 1.0))),
                uniform(1, 2.2) * unit, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - width / 2, y), QPointF(x + width / 2, y));
        }
    }
    p.setPen(Qt::NoPen);
}

void SkyPainter::paintLighthouse(QPainter &p)
{
    const bool left = chance(0.5);
    const double baseX = (left ? uniform(0.1, 0.25) : uniform(0.75, 0.9)) * m_size;
    const double rockTop = m_horizon - uniform(0.01, 0.04) * m_size;
    const QColor colour = mix(m_palette.top, Qt::black, 0.65);

    // A rocky headland running in from the edge of the picture: a rough plateau under the tower
    // that falls away into the sea beyond it.
    const double edgeX = left ? 0 : m_size;
    const double outward = left ? 1.0 : -1.0;
    // The plateau reaches 0.06 beyond the tower's middle, while half the tower's base is only
    // 0.025, so the tower stands on rock.
    const double plateauEnd = baseX + outward * 0.06 * m_size;
    QPainterPath rock(QPointF(edgeX, m_size));
    rock.lineTo(edgeX, rockTop - 0.03 * m_size);
    for (int s = 1; s <= 8; ++s) {
        const double t = s / 8.0;
        rock.lineTo(edgeX + (plateauEnd - edgeX) * t,
            rockTop - 0.03 * m_size * (1 - t) + uniform(-0.004, 0.004) * m_size);
    }
    for (int s = 1; s <= 8; ++s) {
        const double t = s / 8.0;
        rock.lineTo(plateauEnd + outward * t * 0.12 * m_size,
            rockTop + (m_horizon + 0.03 * m_size - rockTop) * t + uniform(-0.004, 0.004) * m_size);
    }
    rock.lineTo(plateauEnd + outward * 0.2 * m_size, m_size);
    rock.closeSubpath();
    p.setBrush(colour);
    p.drawPath(rock);

    const double height = uniform(0.14, 0.2) * m_size, bottom = 0.05 * m_size, top = 0.032 * m_size;
    // Sunk by as much as the plateau's roughness can lower the surface, 0.004, so no gap opens
    // under the tower.
    const double footY = rockTop + 0.004 * m_size;
    QPolygonF tower;
    tower << QPointF(baseX - bottom / 2, footY) << QPointF(baseX + bottom / 2, footY)
          << QPointF(baseX + top / 2, footY - height) << QPointF(baseX - top / 2, footY - height);
    p.drawPolygon(tower);

    const QPointF lamp(baseX, footY - height - top * 0.6);
    const QColor light = hex("#ffe29a");
    // The beam sweeps out over the sea.
    const double direction = left ? 1.0 : -1.0;
    QPolygonF beam;
    beam << lamp << lamp + QPointF(direction * 0.7 * m_size, -0.06 * m_size)
         << lamp + QPointF(direction * 0.7 * m_size, 0.05 * m_size);
    // Fades along the beam's length and reaches zero at its far end, so the triangle shows no edge
    // there.
    QLinearGradient fade(lamp, lamp + QPointF(direction * 0.7 * m_size, 0));
    fade.setColorAt(0, withAlpha(light, 90));
    fade.setColorAt(1, withAlpha(light, 0));
    p.setBrush(fade);
    p.drawPolygon(beam);
    QRadialGradient glow(lamp, top * 2.5);
    glow.setColorAt(0, withAlpha(light, 230));
    glow.setColorAt(1, withAlpha(light, 0));
    p.setBrush(glow);
    p.drawEllipse(lamp, top * 2.5, top * 2.5);
    p.setBrush(colour);
    QPolygonF cap;
    cap << QPointF(baseX - top * 0.7, lamp.y() - top * 0.5)
        << QPointF(baseX + top * 0.7, lamp.y() - top * 0.5) << QPointF(baseX, lamp.y() - top * 1.3);
    p.drawPolygon(cap);
}

void SkyPainter::paintReflection(QPainter &p, const QImage &image)
{
    // The still water mirrors what stands above it, darker and broken by ripples.
    const int waterTop = int(m_horizon);
    const int depth = int(m_size) - waterTop;
    // copy() makes an image of its own, so strips drawn below do not feed back into the source. At
    // size 600 with the water at row 330, depth is 270 and rows 60 to 329 are taken; after the
    // flip, row 329 comes first and meets the waterline.
    const QImage above = image.copy(0, waterTop - depth, int(m_size), depth).mirrored(false, true);
    p.save();
    p.setOpacity(0.6);
    // Drawn in thin strips, each shifted a little, so the mirror image wavers like water.
    const double phase = uniform(0, twoPi);
    for (int y = 0; y < depth; y += 2) {
        // The sideways shift grows with the distance from the shore: at size 600 it swings by 1
        // pixel at the waterline and by nearly 5 at the bottom.
        const double shift = std::sin(y * 0.35 + phase) * (1.0 + 4.0 * y / depth) * m_size / 600.0;
        p.drawImage(QPointF(shift, waterTop + y), above, QRectF(0, y, m_size, 2));
    }
    p.restore();

    QLinearGradient tint(0, waterTop, 0, m_size);
    // The tint thickens from alpha 90 to 220, so the mirror image sinks into dark water towards
    // the viewer.
    tint.setColorAt(0, withAlpha(m_palette.top, 90));
    tint.setColorAt(1, withAlpha(mix(m_palette.top, Qt::black, 0.5), 220));
    p.fillRect(QRectF(0, waterTop, m_size, depth), tint);

    const double unit = m_size / 600.0;
    for (int i = 0; i < 70; ++i) {
        const double y = waterTop + std::pow(uniform(0, 1), 1.3) * depth;
        const double length = uniform(10, 50) * unit;
        const double x = uniform(0, m_size);
        p.setPen(QPen(QColor(255, 255, 255, int(uniform(8, 26))), unit));
        p.drawLine(QPointF(x - length / 2, y), QPointF(x + length / 2, y));
    }
    p.setPen(Qt::NoPen);

    // Dark reeds and a bank in the near corner.
    const bool left = chance(0.5);
    QPainterPath bank(QPointF(left ? 0 : m_size, m_size));
    const double bankWidth = uniform(0.25, 0.45) * m_size;
    for (int s = 0; s <= 20; ++s) {
        const double t = s / 20.0;
        const double x = left ? t * bankWidth : m_size - t * bankWidth;
        // The bank is highest at the picture's edge and falls to nothing at bankWidth: halfway
        // along, 1 - 0.25 = 0.75 of the height is left.
        bank.lineTo(x, m_size - (1 - t * t) * uniform(0.06, 0.075) * m_size);
    }
    bank.lineTo(left ? bankWidth : m_size - bankWidth, m_size);
    bank.closeSubpath();
    const QColor colour = mix(m_palette.top, Qt::black, 0.75);
    p.setBrush(colour);
    p.drawPath(bank);
    for (int i = 0; i < 14; ++i) {
        const double x = left ? uniform(0, bankWidth * 0.8) : m_size - uniform(0, bankWidth * 0.8);
        const double h = uniform(0.04, 0.1) * m_size;
        p.setPen(QPen(colour, uniform(1.2, 2.2) * unit, Qt::SolidLine, Qt::RoundCap));
        // Reeds start at the bottom edge and rise at least 0.05 + 0.04 = 0.09 of the picture, more
        // than the bank's greatest height of 0.075, so their tips stand clear of it.
        p.drawLine(
            QPointF(x, m_size), QPointF(x + uniform(-0.012, 0.012) * m_size, m_size - 0.05 * m_size - h));
    }
    p.setPen(Qt::NoPen);
}

void SkyPainter::paintPlanetHorizon(QPainter &p)
{
    // The curved rim of a world seen from above, lit along its edge.
    const double radius = uniform(1.1, 1.6) * m_size;
    // Puts the top of the circle exactly on the horizon: at size 600 with a horizon of 540 and a
    // radius of 720 the centre is at 1260, far below the picture, so only a shallow arc shows.
    const QPointF centre(uniform(0.3, 0.7) * m_size, m_horizon + radius);
    QPainterPath world;
    world.addEllipse(centre, radius, radius);
    QRadialGradient surface(centre, radius);
    // The colour is flat up to 0.9 of the radius, so just the outer tenth brightens towards the
    // rim.
    surface.setColorAt(0.9, mix(m_palette.top, Qt::black, 0.6));
    surface.setColorAt(1, mix(m_palette.middle, m_palette.glow, 0.3));
    p.setBrush(surface);
    p.drawPath(world);
    // Without this, the two strokes below would fill the world again. The wide faint one makes a
    // haze and the thin bright one the lit edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(m_palette.glow, 60), 0.03 * m_size));
    p.drawPath(world);
    p.setPen(QPen(withAlpha(mix(m_palette.glow, Qt::white, 0.5), 170), 0.005 * m_size));
    p.drawPath(world);
    p.setPen(Qt::NoPen);
}

void SkyPainter::paintGround(QPainter &p, QImage &image)
{
    switch (m_scene) {
    case Scene::Mountains:
        paintMountains(p, 3);
        break;
    case Scene::Hills:
        paintHills(p, 3, chance(0.4));
        break;
    case Scene::Forest:
        paintHills(p, 3, true);
        break;
    case Scene::Cottage:
        paintHills(p, 3, chance(0.6));
        paintCottage(p);
        break;
    case Scene::Sea:
        paintSea(p);
        if (chance(0.5))
            paintLighthouse(p);
        break;
    case Scene::Lake: {
        // Ground up to the waterline, then its reflection.
        const double waterline = m_horizon;
        // The land painters read m_horizon, so it is raised slightly while they run. It must be
        // put back before the water is drawn, since paintReflection() takes its waterline from it.
        m_horizon = waterline - 0.002 * m_size;
        if (chance(0.6))
            paintMountains(p, 2);
        else
            paintHills(p, 2, true);
        m_horizon = waterline;
        p.setBrush(groundColour(1, 2));
        // Covers the parts of hills and mountains that reach below the waterline and gives the
        // half-transparent reflection a plain dark base.
        p.fillRect(QRectF(0, waterline, m_size, m_size - waterline), groundColour(1, 2));
        paintReflection(p, image);
        break;
    }
    case Scene::Space:
        if (chance(0.6))
            paintPlanetHorizon(p);
        break;
    }
}

void SkyPainter::paintVignette(QPainter &p)
{
    // The centre stays clear to 0.55 * 0.75 = 0.41 of the width. The corners, 0.71 away, are
    // darkened with an alpha of about 96, the middles of the sides with about 29.
    QRadialGradient vignette(QPointF(m_size / 2, m_size / 2), m_size * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(QRectF(0, 0, m_size, m_size), vignette);
}
