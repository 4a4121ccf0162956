/*
 * Paints night skies, star fields, cloud banks and landscapes, and returns each as a QImage. Every
 * picture makes its own ArtKit from a fixed number and takes its random positions, sizes and
 * opacities from it. Two helpers carry the shared work: one tints a sky through the caller's
 * painter, the other builds a whole cloud picture from a few parameters. Layers go from far to
 * near, and clouds are painted straight onto the image while no painter is open on it.
 */
#include "ArtKit.h"
#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

// Faint nebulae and dust that colour the gradient behind them.
void paintNebulae(QPainter &p, QSizeF size, ArtKit &kit)
{
    const double w = size.width(), h = size.height();
    ArtKit::glow(p, { w * 0.85, h * 0.12 }, w * 0.75, ArtKit::violet(), 0.55);
    ArtKit::glow(p, { w * 0.1, h * 0.32 }, w * 0.7, QColor(0x2b, 0x3f, 0x9a), 0.35);
    ArtKit::glow(p, { w * 0.6, h * 0.55 }, w * 0.8, ArtKit::orchid(), 0.12);
    ArtKit::glow(p, { w * 0.3, h * 0.78 }, w * 0.9, ArtKit::accent(), 0.14);
    // A faint band of the galaxy across the upper sky.
    p.save();
    // Screen blending can lighten but never darken what is below. The surrounding save and restore
    // bring back the caller's mode for the stars that follow.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int i = 0; i < 60; ++i) {
        const double t = kit.uniform(0, 1);
        // The band slopes from the upper left to the lower right, starting and ending 10% of the
        // width outside the canvas so that it has no visible ends. Each glow has an opacity of
        // 0.05 at most; the band appears where many overlap.
        const QPointF at(w * (-0.1 + 1.2 * t), h * (0.08 + 0.3 * t) + kit.uniform(-0.04, 0.04) * h);
        ArtKit::glow(p, at, w * kit.uniform(0.06, 0.14), ArtKit::starlight(), kit.uniform(0.02, 0.05));
    }
    p.restore();
}

} // namespace

// Tints the canvas first and puts the stars over it. Small stars fill the upper 85% of the height,
// while the seven sparkles stay in the upper half.
QImage paintNightBackground()
{
    const QSize size(563, 1219); // 1.5 x the design frame: a soft picture

    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit kit(11);
    paintNebulae(p, size, kit);
    kit.starField(p, QRectF(0, 0, size.width(), size.height() * 0.85), 420, 1.6, 0.9);
    for (int i = 0; i < 7; ++i) {
        const QPointF at(kit.uniform(0.05, 0.95) * size.width(), kit.uniform(0.03, 0.5) * size.height());
        ArtKit::sparkle(p, at, kit.uniform(5, 10), ArtKit::starlight(), kit.uniform(0.6, 0.95));
    }
    return image;
}

QImage paintMusicStarBackground()
{
    const QSize size(750, 1624);
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit kit(23);
    // Star dust swirling around where the artwork sits.
    ArtKit::glow(p, { size.width() * 0.5, size.height() * 0.3 }, size.width() * 0.8, ArtKit::accent(), 0.2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        const double angle = kit.uniform(0, 2 * M_PI);
        // An exponent of 0.5 would spread the dots evenly over the disc, and 0.6 draws them
        // slightly towards the centre. A draw of 0.5 gives 0.66 * 562.5, about 371 pixels. The
        // disc is wider than the canvas, so some dots fall outside and are clipped.
        const double distance = std::pow(kit.uniform(0, 1), 0.6) * size.width() * 0.75;
        const QPointF at(size.width() * 0.5 + std::cos(angle) * distance,
            size.height() * 0.3 + std::sin(angle) * distance * 0.9);
        const double r = kit.uniform(0.6, 2.0) * (kit.chance(0.05) ? 1.8 : 1.0);
        const QColor colour = ArtKit::mix(ArtKit::starlight(), ArtKit::lavender(), kit.uniform(0, 1));
        p.setBrush(ArtKit::alpha(colour, kit.uniform(0.25, 0.95)));
        p.drawEllipse(at, r, r);
    }
    for (int i = 0; i < 10; ++i) {
        const QPointF at(kit.uniform(0.05, 0.95) * size.width(), kit.uniform(0.02, 0.62) * size.height());
        ArtKit::sparkle(p, at, kit.uniform(7, 15), ArtKit::starlight(), kit.uniform(0.6, 1.0));
    }
    return image;
}

// The random dots keep a margin of at least 10 pixels, more than their largest radius of 3, so
// none is cut at an edge. The larger twinkles are placed by hand.
QImage paintStarBackgroundTop()
{
    const QSize size(1056, 141); // 3 x 352 x 47
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit kit(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(kit.uniform(0.01, 0.99) * size.width(), kit.uniform(0.08, 0.92) * size.height());
        const double r = kit.uniform(1.0, 3.0);
        const QColor colour = ArtKit::mix(Qt::white, ArtKit::lavender(), kit.uniform(0, 0.6));
        p.setBrush(ArtKit::alpha(colour, kit.uniform(0.4, 1.0)));
        p.drawEllipse(at, r, r);
    }
    // A few bright twinkles across the band, largest towards the middle.
    const double xs[] = { 0.06, 0.19, 0.33, 0.47, 0.58, 0.71, 0.84, 0.95 };
    const double ys[] = { 0.55, 0.3, 0.62, 0.38, 0.7, 0.28, 0.58, 0.4 };
    const double rs[] = { 16, 24, 14, 34, 18, 26, 15, 20 };
    for (int i = 0; i < 8; ++i)
        ArtKit::sparkle(p, { xs[i] * size.width(), ys[i] * size.height() }, rs[i], ArtKit::starlight());
    return image;
}

namespace {

// Cloud banks lit from above by the moon, soft at the edges, leaving gaps of sky.
QImage paintCloudBanks(QSize size, quint32 seed, int banks, double topShare)
{
    QImage image = ArtKit::canvas(size);
    ArtKit kit(seed);
    const double w = size.width(), h = size.height();
    for (int i = 0; i < banks; ++i) {
        // The max avoids dividing by zero for a single bank, which then counts as far.
        const double depth = double(i) / std::max(1, banks - 1); // 0: far, 1: near
        const double bankWidth = w * kit.uniform(0.35, 0.55);
        const double bankHeight = h * kit.uniform(0.12, 0.2) * (0.8 + 0.4 * depth);
        // The upper limit subtracts the bank's own width, so its right side stays within 0.96 of
        // the canvas. Even the widest bank, 0.55, leaves a valid range of 0.04 to 0.41.
        const double left = kit.uniform(0.04, 0.96 - bankWidth / w) * w;
        const double base = h * (topShare * 0.2 + kit.uniform(0.15, 0.95) * topShare);
        const QPainterPath shape
            = kit.cloudShape({ left, base }, bankWidth, bankHeight, 5 + int(kit.uniform(0, 3)));
        const QColor top = ArtKit::alpha(ArtKit::mix(ArtKit::starlight(), ArtKit::lavender(), 0.55), 0.9);
        const QColor bottom = ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.45), 0.45);
        // The last value falls as banks come nearer, from about 12.3 to 5.5 on a canvas 1024
        // pixels wide.
        kit.paintCloud(image, shape, top, bottom, w / 150.0 * (1.8 - depth));
    }
    ArtKit::fadeEdges(image, 0.0, 0.0, 0.04);
    return image;
}

} // namespace

// With a share of 0.7, the bases of the six banks lie between 0.245 and 0.805 of the height,
// roughly rows 199 to 654.
QImage paintCloudBackground()
{
    // The phone frame's proportions, 683 x 542, at 1.5 x.
    return paintCloudBanks(QSize(1024, 813), 31, 6, 0.7);
}

QImage paintClouds()
{
    return paintCloudBanks(QSize(750, 1066), 47, 5, 0.75);
}

// Paints three ranges from far to near, each followed by its own mist, so the next range stands in
// front of that mist. The order of the table is therefore the painting order.
QImage paintMountains()
{
    const QSize size(1500, 304); // 4 x 375 x 76: wide enough for a tablet
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    ArtKit kit(3);
    const double w = size.width(), h = size.height();
    struct Layer {
        double base, height, roughness;
        int peaks;
        QColor colour;
    };
    const Layer layers[] = {
        { h * 0.62, h * 0.6, 0.35, 7, ArtKit::mix(ArtKit::violet(), ArtKit::lavender(), 0.35) },
        { h * 0.8, h * 0.55, 0.3, 9, ArtKit::mix(ArtKit::indigo(), ArtKit::violet(), 0.5) },
        { h * 0.98, h * 0.42, 0.25, 11, ArtKit::navy() },
    };
    for (const Layer &layer : layers) {
        const QPainterPath ridge = kit.ridge(w, layer.base, layer.height, h, layer.peaks, layer.roughness);
        // The gradient starts at base minus height, the level the range rises to: for the first
        // one 188.5 - 182.4, about 6 pixels from the top.
        QLinearGradient fill(0, layer.base - layer.height, 0, h);
        fill.setColorAt(0, layer.colour);
        fill.setColorAt(1, ArtKit::mix(layer.colour, ArtKit::ink(), 0.6));
        p.setBrush(fill);
        p.drawPath(ridge);
        // Mist pooling in front of each range.
        QLinearGradient mist(0, layer.base - layer.height * 0.3, 0, h);
        mist.setColorAt(0, ArtKit::alpha(ArtKit::lavender(), 0));
        mist.setColorAt(1, ArtKit::alpha(ArtKit::lavender(), 0.12));
        p.setBrush(mist);
        // The rectangle runs past the bottom and is clipped there. Its upper edge does not show
        // because the mist begins fully transparent.
        p.drawRect(QRectF(0, layer.base - layer.height * 0.3, w, h));
    }
    return image;
}

// Unlike the other pictures here, this one brings its own opaque sky. An image made with a size
// and format starts with undefined pixels, so the gradient must fill all of it before the glows
// and stars blend onto it.
QImage paintStreakBackground()
{
    const QSize size(563, 1219);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, ArtKit::ink());
    sky.setColorAt(0.45, ArtKit::navy());
    sky.setColorAt(1, ArtKit::mix(ArtKit::indigo(), ArtKit::violet(), 0.5));
    p.fillRect(image.rect(), sky);
    ArtKit kit(59);
    paintNebulae(p, size, kit);
    ArtKit::glow(p, { size.width() * 0.5, size.height() * 0.28 }, size.width() * 0.6, ArtKit::accent(), 0.25);
    kit.starField(p, QRectF(0, 0, size.width(), size.height() * 0.8), 380, 1.6, 0.8);
    for (int i = 0; i < 6; ++i) {
        const QPointF at(kit.uniform(0.05, 0.95) * size.width(), kit.uniform(0.03, 0.55) * size.height());
        ArtKit::sparkle(p, at, kit.uniform(5, 11), ArtKit::starlight(), kit.uniform(0.6, 0.95));
    }
    return image;
}

// Works in three passes: moon and sparkles, clouds, hills. The first painter is closed before the
// clouds go onto the image, and the second one starts from default settings, so it needs its own
// render hint and pen.
QImage paintStreakStoryBottom()
{
    const QSize size(962, 1050); // 2 x 481 x 525
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(71);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ArtKit::moon(p, { w * 0.56, h * 0.3 }, w * 0.15, 0.55, 3.2);
        for (int i = 0; i < 5; ++i) {
            const QPointF at(kit.uniform(0.1, 0.9) * w, kit.uniform(0.05, 0.45) * h);
            ArtKit::sparkle(p, at, kit.uniform(8, 16), ArtKit::starlight(), kit.uniform(0.6, 1.0));
        }
    }
    // Clouds drifting in front of the moon, then the hills.
    for (int i = 0; i < 3; ++i) {
        // The clouds start at -0.05, 0.27 and 0.59 of the width and are 0.55 wide, so they overlap
        // and leave no gap at either side.
        const QPainterPath shape = kit.cloudShape(
            { w * (0.05 + 0.32 * i) - w * 0.1, h * (0.48 + 0.05 * (i % 2)) }, w * 0.55, h * 0.16, 6);
        kit.paintCloud(image, shape, ArtKit::alpha(ArtKit::starlight(), 0.9),
            ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.35), 0.7), 4);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor hills[]
        = { ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.25), ArtKit::indigo(), ArtKit::navy() };
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill(QPointF(0, h));
        // Bases step down through 0.66, 0.76 and 0.86 of the height. The two sines lift a crest by
        // 0.065 at most, so a gradient starting 0.07 above the base covers the whole hill. The
        // colour table needs one entry per layer.
        const double base = h * (0.66 + 0.1 * layer);
        const double phase = kit.uniform(0, 6.28);
        for (int s = 0; s <= 48; ++s) {
            const double x = w * s / 48.0;
            hill.lineTo(
                x, base - std::sin(x / w * 3.2 + phase) * h * 0.05 - std::sin(x / w * 7 + phase) * h * 0.015);
        }
        hill.lineTo(w, h);
        hill.closeSubpath();
        QLinearGradient fill(0, base - h * 0.07, 0, h);
        fill.setColorAt(0, hills[layer]);
        fill.setColorAt(1, ArtKit::mix(hills[layer], ArtKit::ink(), 0.5));
        p.setBrush(fill);
        p.drawPath(hill);
    }
    return image;
}
