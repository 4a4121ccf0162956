/*
 * Paints soft night-sky elements into images or through a caller's painter, and builds the
 * outlines some of them are filled from. Outlines are made first and then filled, clipped or
 * blurred: paintCloud takes a finished shape such as cloudShape builds, and moon fills what
 * crescentPath returns. The random members share one generator and each draw advances it, so
 * adding, removing or moving a draw changes whatever the same kit paints afterwards. Functions
 * that borrow a painter save and restore its state, so callers keep their own pen, brush and clip.
 */
#include "ArtKit.h"

#include "platform/images/BoxBlur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

ArtKit::ArtKit(quint32 seed)
    : m_random(seed)
{
}

QImage ArtKit::canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor ArtKit::mix(const QColor &a, const QColor &b, double t)
{
    // Each channel is interpolated separately, alpha included. t is not clamped: 0 gives a, 1
    // gives b.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
        float(a.greenF() + (b.greenF() - a.greenF()) * t), float(a.blueF() + (b.blueF() - a.blueF()) * t),
        float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor ArtKit::alpha(QColor c, double opacity)
{
    // This replaces the alpha the colour had instead of scaling it. To scale, multiply by alphaF()
    // first, as paintCloud does for its lower edge.
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

void ArtKit::blur(QImage &image, double radius)
{
    if (radius <= 0)
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A radius of 10 gives a box of 9. The floor of 1 matters for radii under about 0.56, which
    // would otherwise round to 0.
    const int box = std::max(1, int(std::round(radius * 0.9)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(image, box, true);
        boxBlurPass(image, box, false);
    }
}

void ArtKit::fadeEdges(QImage &image, double top, double bottom, double sides)
{
    QPainter p(&image);
    // DestinationIn keeps the picture's colours and multiplies them by the alpha of what is drawn,
    // so black here means "keep" and transparent means "remove". The two fills multiply: a pixel
    // halfway into both the top and a side fade keeps a quarter of its opacity.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const double w = image.width(), h = image.height();
    QLinearGradient vertical(0, 0, 0, h);
    // With a share of 0 the fade stop falls on the edge itself, so the edge must be black too or
    // that side would not stay opaque.
    vertical.setColorAt(0, top > 0 ? QColor(Qt::transparent) : QColor(Qt::black));
    vertical.setColorAt(top, Qt::black);
    vertical.setColorAt(1 - bottom, Qt::black);
    vertical.setColorAt(1, bottom > 0 ? QColor(Qt::transparent) : QColor(Qt::black));
    p.fillRect(image.rect(), vertical);
    QLinearGradient horizontal(0, 0, w, 0);
    horizontal.setColorAt(0, sides > 0 ? QColor(Qt::transparent) : QColor(Qt::black));
    horizontal.setColorAt(sides, Qt::black);
    horizontal.setColorAt(1 - sides, Qt::black);
    horizontal.setColorAt(1, sides > 0 ? QColor(Qt::transparent) : QColor(Qt::black));
    p.fillRect(image.rect(), horizontal);
}

double ArtKit::uniform(double low, double high)
{
    return low + (high - low) * m_random.generateDouble();
}

bool ArtKit::chance(double probability)
{
    // The draw is always below 1, so a probability of 0 never succeeds and 1 always does. A number
    // is used up either way.
    return m_random.generateDouble() < probability;
}

void ArtKit::glow(QPainter &p, QPointF centre, double radius, const QColor &colour, double opacity)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, alpha(colour, opacity));
    // The middle stops make the light fall quickly and then trail off. An opacity of 0.4 becomes
    // 0.18 at 35% of the radius, 0.048 at 70% and 0 at the rim, so the ellipse shows no edge.
    gradient.setColorAt(0.35, alpha(colour, opacity * 0.45));
    gradient.setColorAt(0.7, alpha(colour, opacity * 0.12));
    gradient.setColorAt(1, alpha(colour, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

QPainterPath ArtKit::sparklePath(QPointF c, double r)
{
    // Control points this close to the centre pull the sides inwards. With r = 10 a side passes
    // through (3.5, -3.5) from the centre, where a straight one would pass through (5, -5).
    const double k = r * 0.2;
    QPainterPath path(QPointF(c.x(), c.y() - r));
    path.quadTo(c + QPointF(k, -k), c + QPointF(r, 0));
    path.quadTo(c + QPointF(k, k), c + QPointF(0, r));
    path.quadTo(c + QPointF(-k, k), c + QPointF(-r, 0));
    path.quadTo(c + QPointF(-k, -k), c + QPointF(0, -r));
    path.closeSubpath();
    return path;
}

void ArtKit::sparkle(QPainter &p, QPointF centre, double radius, const QColor &colour, double opacity)
{
    glow(p, centre, radius * 1.6, colour, 0.35 * opacity);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(colour, opacity));
    p.drawPath(sparklePath(centre, radius));
    p.setBrush(alpha(Qt::white, opacity));
    p.drawEllipse(centre, radius * 0.12, radius * 0.12);
    p.restore();
}

QPainterPath ArtKit::starPath(QPointF c, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts at the top, as y grows downwards, and alternates outer and inner corners. Five
        // points give ten corners, 36 degrees apart.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

void ArtKit::starField(QPainter &p, const QRectF &area, int count, double unit, double fade)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // An exponent above 1 pushes stars towards the top: with fade 0.6, a draw of 0.5 lands at
        // about 0.33 of the height.
        const double v = std::pow(uniform(0, 1), 1.0 + fade);
        const QPointF at(area.left() + uniform(0, 1) * area.width(), area.top() + v * area.height());
        // The fourth power keeps most stars near 0.35 units, with a few approaching 1.85. Only
        // draws above about 0.84 pass the 1.1 threshold below and get a halo, roughly one star in
        // six.
        const double size = (0.35 + std::pow(uniform(0, 1), 4.0) * 1.5) * unit;
        const double brightness = (0.35 + uniform(0, 0.65)) * (1.0 - fade * 0.5 * v);
        const QColor colour = mix(Qt::white, chance(0.5) ? starlight() : lavender(), uniform(0, 0.7));
        if (size > 1.1 * unit)
            glow(p, at, size * 6, colour, 0.25 * brightness);
        p.setBrush(alpha(colour, brightness));
        p.drawEllipse(at, size, size);
    }
    p.restore();
}

QPainterPath ArtKit::cloudShape(QPointF baseLeft, double width, double height, int puffs)
{
    QPainterPath shape;
    // A flat-bottomed body with round puffs along its top, tallest in the middle.
    QPainterPath body;
    body.addRoundedRect(QRectF(baseLeft.x(), baseLeft.y() - height * 0.42, width, height * 0.42),
        height * 0.21, height * 0.21);
    shape = body;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double hump = std::sin(t * std::numbers::pi);
        // Before the random factor, three puffs get radii of 0.38, 0.54 and 0.38 of the height.
        // The centre rises with the radius, so even the largest puff stays above the flat base,
        // though its top can pass the nominal height.
        const double r = height * (0.22 + 0.32 * hump) * uniform(0.8, 1.15);
        const QPointF centre(
            baseLeft.x() + t * width + uniform(-0.03, 0.03) * width, baseLeft.y() - height * 0.32 - r * 0.55);
        QPainterPath puff;
        puff.addEllipse(centre, r * uniform(1.0, 1.25), r);
        shape = shape.united(puff);
    }
    return shape;
}

void ArtKit::paintCloud(
    QImage &layer, const QPainterPath &shape, const QColor &top, const QColor &bottom, double softness)
{
    QImage cloud = canvas(layer.size());
    {
        QPainter p(&cloud);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The whole shape in the lit colour; the body, shifted down a little, covers
        // all but a moon-lit rim along the tops of the puffs.
        p.setBrush(top);
        p.drawPath(shape);
        const QRectF bounds = shape.boundingRect();
        // The clip is set before the translate, so it stays on the unshifted outline while the
        // body moves down 7% of its height. Swapping the two would move the clip as well and let
        // the body spill out below.
        p.setClipPath(shape);
        QLinearGradient body(bounds.topLeft(), bounds.bottomLeft());
        body.setColorAt(0, mix(top, bottom, 0.45));
        body.setColorAt(0.6, bottom);
        body.setColorAt(1, alpha(bottom, bottom.alphaF() * 0.35));
        p.setBrush(body);
        p.translate(0, bounds.height() * 0.07);
        p.drawPath(shape);
    }
    // The inner scope has ended its painter by now, as blur needs the image to itself. Working on
    // a separate canvas keeps what is already on the layer sharp.
    blur(cloud, softness);
    QPainter p(&layer);
    p.drawImage(0, 0, cloud);
}

QPainterPath ArtKit::ridge(
    double width, double baseY, double height, double bottom, int peaks, double roughness)
{
    // Midpoint displacement between a few hand-placed peaks.
    QList<QPointF> points;
    for (int i = 0; i <= peaks; ++i) {
        const double x = width * i / peaks;
        // Even points are valleys and odd ones peaks, so an even count begins and ends low. The
        // count must be at least 1, because x divides by it.
        const double y = baseY - (i % 2 == 0 ? uniform(0.0, 0.45) : uniform(0.65, 1.0)) * height;
        points.append({ x, y });
    }
    double spread = height * roughness;
    for (int round = 0; round < 6; ++round) {
        QList<QPointF> finer;
        for (int i = 0; i + 1 < points.size(); ++i) {
            finer.append(points[i]);
            const QPointF mid = (points[i] + points[i + 1]) / 2;
            // Only y is displaced, so the line never doubles back. Each round doubles the segments
            // and halves the spread: 4 segments become 256 after six rounds, while a spread of 20
            // shrinks to 0.625 in the last.
            finer.append({ mid.x(), mid.y() + uniform(-spread, spread) });
        }
        finer.append(points.last());
        points = finer;
        spread *= 0.5;
    }
    QPainterPath path(QPointF(0, bottom));
    for (const QPointF &point : points)
        path.lineTo(point);
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

QPainterPath ArtKit::crescentPath(QPointF centre, double radius, double phase)
{
    QPainterPath disk;
    disk.addEllipse(centre, radius, radius);
    if (phase <= 0)
        return disk;
    QPainterPath shadow;
    // A larger phase slides the shadow towards the centre and thins the crescent: 0.7 puts it
    // 0.655 radii right and 0.245 up. Even a tiny positive phase takes a visible bite, since the
    // shadow then starts about 0.27 radii right of centre.
    shadow.addEllipse(centre + QPointF(radius * (1.25 - phase * 0.85), -radius * 0.35 * phase), radius * 0.98,
        radius * 0.98);
    return disk.subtracted(shadow);
}

void ArtKit::moon(QPainter &p, QPointF centre, double radius, double phase, double haloScale)
{
    glow(p, centre, radius * haloScale, mix(lavender(), moonlight(), 0.4), 0.45);
    glow(p, centre, radius * 1.9, moonlight(), 0.35);
    const QPainterPath lit = crescentPath(centre, radius, phase);
    p.save();
    p.setPen(Qt::NoPen);
    // The highlight sits up and to the left. The far rim is about 1.5 radii from it, so a reach of
    // 1.6 shades the whole disk.
    QRadialGradient face(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.6);
    face.setColorAt(0, QColor(0xff, 0xfd, 0xf2));
    face.setColorAt(0.6, moonlight());
    face.setColorAt(1, QColor(0xe8, 0xdc, 0xb8));
    p.setBrush(face);
    p.drawPath(lit);
    // A few soft craters.
    p.setClipPath(lit);
    const QPointF craters[] = { { -0.35, -0.2 }, { 0.1, 0.35 }, { -0.1, -0.55 }, { -0.55, 0.3 } };
    const double sizes[] = { 0.16, 0.12, 0.08, 0.1 };
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(0xd8, 0xcc, 0xa8, 70));
        p.drawEllipse(centre + craters[i] * radius, sizes[i] * radius, sizes[i] * radius * 0.9);
    }
    p.restore();
}
