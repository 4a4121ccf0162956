/*
 * Draws a set of illustrations in code, with each function outside the unnamed namespace returning
 * a finished QImage. Positions and shapes are mostly fractions of the canvas, so a picture keeps
 * its layout if its size constant changes. The helpers either build a QPainterPath around an
 * anchor point or paint a group of shapes through the caller's painter. Painting runs from back to
 * front, so the order of calls decides what covers what. Where clouds or edge fades work on the
 * image itself, the painter is ended or leaves its scope first.
 */
#include "ArtKit.h"
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <cmath>

namespace {

// The intro pictures: 1.5 x a full-width frame of 375 x 420. Soft pictures keep
// well at that density, at half the bytes of 2 x.
constexpr QSize introSize(563, 630);

// Lays the backdrop for the four onboarding pictures, so it has to run before anything else is
// painted. Stars are confined to the upper 80% of the canvas, 504 of 630 rows, and their scale
// follows the width: 563 / 375 is about 1.5.
void sceneSky(QPainter &p, QSizeF size, ArtKit &kit, int stars)
{
    const double w = size.width(), h = size.height();
    ArtKit::glow(p, { w * 0.5, h * 0.45 }, w * 0.75, ArtKit::accent(), 0.3);
    ArtKit::glow(p, { w * 0.2, h * 0.2 }, w * 0.5, QColor(0x2b, 0x3f, 0x9a), 0.3);
    kit.starField(p, QRectF(0, 0, w, h * 0.8), stars, w / 375.0, 0.5);
}

// Builds both pages as closed subpaths that meet along the spine. The anchor is a point on the
// spine, not a corner: the fold runs from 0.32 of the height above it to 0.5 below it. Only the
// path is returned, so the caller picks pen and brush.
QPainterPath openBook(QPointF spine, double width, double height)
{
    // Two pages bowing up from the spine like wings.
    QPainterPath book;
    const double half = width / 2;
    // The sign mirrors every x offset, so one set of curve points serves the left page (-1) and
    // the right page (1).
    for (double side : { -1.0, 1.0 }) {
        QPainterPath page(spine + QPointF(0, height * 0.5));
        page.cubicTo(spine + QPointF(side * half * 0.35, height * 0.32),
            spine + QPointF(side * half * 0.7, height * 0.3), spine + QPointF(side * half, height * 0.42));
        page.lineTo(spine + QPointF(side * half, -height * 0.38));
        page.cubicTo(spine + QPointF(side * half * 0.7, -height * 0.5),
            spine + QPointF(side * half * 0.35, -height * 0.48), spine + QPointF(0, -height * 0.32));
        page.closeSubpath();
        book.addPath(page);
    }
    return book;
}

// Paints glow, cover, pages, text and fold in that order around the spine point. The save and
// restore pair keeps the pens and brushes set here from reaching the caller's later drawing.
void paintBook(QPainter &p, QPointF spine, double width, double height)
{
    ArtKit::glow(p, spine + QPointF(0, -height * 0.3), width * 0.85, ArtKit::lavender(), 0.45);
    const QPainterPath book = openBook(spine, width, height);
    // The cover peeking out under the pages.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.4));
    // The cover is the same book shape, 6% wider and shifted down by 7% of the height. Painted
    // before the pages, it shows only as a rim, about 3% of the width on either side.
    p.drawPath(openBook(spine + QPointF(0, height * 0.07), width * 1.06, height));
    QLinearGradient pages(spine + QPointF(0, -height * 0.5), spine + QPointF(0, height * 0.5));
    pages.setColorAt(0, QColor(0xfb, 0xf9, 0xff));
    pages.setColorAt(1, ArtKit::mix(ArtKit::lavender(), Qt::white, 0.45));
    p.setBrush(pages);
    p.drawPath(book);
    // Lines of text on each page.
    p.setPen(QPen(ArtKit::alpha(ArtKit::accent(), 0.35), height * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (double side : { -1.0, 1.0 }) {
        for (int line = 0; line < 5; ++line) {
            // The five lines step down from 0.22 of the height above the spine point to 0.26 below
            // it. Each inner end sits 0.04 of the height lower than the outer end, which follows
            // the rise of the pages. The fifth line stops at 0.3 of the width instead of 0.42,
            // like the short end of a paragraph.
            const double y = -height * 0.22 + line * height * 0.12;
            const double inner = width * 0.08, outer = width * (line == 4 ? 0.3 : 0.42);
            p.drawLine(spine + QPointF(side * inner, y + height * 0.04), spine + QPointF(side * outer, y));
        }
    }
    // The fold uses the same two heights, -0.32 and 0.5, at which openBook joins the pages. Change
    // them together or the line will miss the ends of the seam.
    p.setPen(QPen(ArtKit::alpha(ArtKit::violet(), 0.5), height * 0.02));
    p.drawLine(spine + QPointF(0, -height * 0.32), spine + QPointF(0, height * 0.5));
    p.restore();
}

// Builds a note whose first head is centred on the given point and whose stem rises by size. With
// pair set, a second head and a beam are added; otherwise the stem gets a flag. For size 100 the
// head has half-axes of 28.6 and 22, and the stem starts 25.3 right of and 6.6 above its centre.
QPainterPath musicNote(QPointF head, double size, bool pair)
{
    QPainterPath note;
    QPainterPath stems;
    const double r = size * 0.22;
    QTransform tilt;
    // QTransform applies the latest call to the points first, so the oval turns about its own
    // centre at the origin and is then moved to the head. With y pointing down, -22 degrees lifts
    // its right end.
    tilt.translate(head.x(), head.y());
    tilt.rotate(-22);
    QPainterPath oval;
    oval.addEllipse(QPointF(0, 0), r * 1.3, r);
    note.addPath(tilt.map(oval));
    const QPointF stemFoot = head + QPointF(r * 1.15, -r * 0.3);
    stems.moveTo(stemFoot);
    stems.lineTo(stemFoot + QPointF(0, -size));
    if (pair) {
        const QPointF second = head + QPointF(size * 0.75, -size * 0.15);
        // The tilted oval is already at the first head, so the second one needs only the
        // difference between the two centres.
        note.addPath(
            QTransform::fromTranslate(second.x() - head.x(), second.y() - head.y()).map(tilt.map(oval)));
        const QPointF foot2 = second + QPointF(r * 1.15, -r * 0.3);
        stems.moveTo(foot2);
        stems.lineTo(foot2 + QPointF(0, -size));
        // The beam joins the two stem tops and is 0.22 of the size thick. It climbs to the right
        // because the second head sits 0.15 of the size higher while both stems have the same
        // length.
        QPainterPath beam;
        beam.moveTo(stemFoot + QPointF(0, -size));
        beam.lineTo(foot2 + QPointF(0, -size));
        beam.lineTo(foot2 + QPointF(0, -size * 0.78));
        beam.lineTo(stemFoot + QPointF(0, -size * 0.78));
        beam.closeSubpath();
        note.addPath(beam);
    } else {
        // The flag starts again at the stem top and ends 0.35 of the size to the right and 0.65
        // below that top.
        stems.moveTo(stemFoot + QPointF(0, -size));
        stems.cubicTo(stemFoot + QPointF(size * 0.1, -size * 0.7),
            stemFoot + QPointF(size * 0.45, -size * 0.72), stemFoot + QPointF(size * 0.35, -size * 0.35));
    }
    // Stems and flag are open lines without area, so a fill would not show them as strokes. The
    // stroker turns them into outlines 0.09 of the size wide, which can share the brush of the
    // heads.
    QPainterPathStroker stroker;
    stroker.setWidth(size * 0.09);
    stroker.setCapStyle(Qt::RoundCap);
    note.addPath(stroker.createStroke(stems));
    return note.simplified();
}

// Builds the silhouette in units of its height, with base as the origin on the ground and negative
// y going up. The head is centred at -0.86 and its top reaches -0.95, while the knees spread to
// 0.4 on either side. At height 189 the head centre is therefore about 163 pixels above the base.
QPainterPath seatedFigure(QPointF base, double height)
{
    // Someone sitting cross-legged, hands resting on the knees.
    auto at = [&](double x, double y) { return base + QPointF(x, y) * height; };
    QPainterPath figure;
    QPainterPath head;
    head.addEllipse(at(0, -0.86), 0.075 * height, 0.09 * height);
    figure.addPath(head);
    QPainterPath torso(at(-0.05, -0.76));
    torso.lineTo(at(0.05, -0.76));
    torso.cubicTo(at(0.16, -0.72), at(0.19, -0.68), at(0.18, -0.6));
    torso.cubicTo(at(0.16, -0.48), at(0.13, -0.4), at(0.14, -0.3));
    torso.lineTo(at(-0.14, -0.3));
    torso.cubicTo(at(-0.13, -0.4), at(-0.16, -0.48), at(-0.18, -0.6));
    torso.cubicTo(at(-0.19, -0.68), at(-0.16, -0.72), at(-0.05, -0.76));
    torso.closeSubpath();
    figure.addPath(torso);
    // Both arms go into one path as separate open curves from shoulder to knee. Stroking them
    // gives limbs 0.075 of the height thick with rounded ends, which can be filled along with the
    // body.
    QPainterPath arms;
    for (double side : { -1.0, 1.0 }) {
        arms.moveTo(at(side * 0.16, -0.64));
        arms.cubicTo(at(side * 0.25, -0.5), at(side * 0.27, -0.38), at(side * 0.3, -0.2));
    }
    QPainterPathStroker stroker;
    stroker.setWidth(0.075 * height);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    figure.addPath(stroker.createStroke(arms));
    QPainterPath legs(at(-0.4, -0.08));
    legs.cubicTo(at(-0.38, -0.24), at(-0.2, -0.3), at(0, -0.27));
    legs.cubicTo(at(0.2, -0.3), at(0.38, -0.24), at(0.4, -0.08));
    legs.cubicTo(at(0.4, 0.0), at(0.3, 0.02), at(0, 0.0));
    legs.cubicTo(at(-0.3, 0.02), at(-0.4, 0.0), at(-0.4, -0.08));
    legs.closeSubpath();
    figure.addPath(legs);
    return figure.simplified();
}

// Traces the heart from its lower tip up the left lobe to the notch, then down the right lobe with
// the same numbers mirrored. The centre is the middle of the layout, not of the area: with s as
// half the size, the tip lies 0.95 s below it and the notch 0.45 s above it.
QPainterPath heartPath(QPointF centre, double size)
{
    const double s = size / 2;
    QPainterPath heart(centre + QPointF(0, s * 0.95));
    heart.cubicTo(centre + QPointF(-s * 0.35, s * 0.65), centre + QPointF(-s * 1.05, s * 0.2),
        centre + QPointF(-s * 1.0, -s * 0.3));
    heart.cubicTo(centre + QPointF(-s * 0.95, -s * 0.85), centre + QPointF(-s * 0.25, -s * 1.0),
        centre + QPointF(0, -s * 0.45));
    heart.cubicTo(centre + QPointF(s * 0.25, -s * 1.0), centre + QPointF(s * 0.95, -s * 0.85),
        centre + QPointF(s * 1.0, -s * 0.3));
    heart.cubicTo(centre + QPointF(s * 1.05, s * 0.2), centre + QPointF(s * 0.35, s * 0.65),
        centre + QPointF(0, s * 0.95));
    heart.closeSubpath();
    return heart;
}

// Paints overlapping hills from far to near, each filled down to the bottom edge so the next one
// can cover its lower part. The painter is left without a pen and with the last hill's brush, so
// callers must set their own before drawing more. Zero layers paint nothing.
void paintHills(QPainter &p, QSizeF size, ArtKit &kit, double top, int layers)
{
    const double w = size.width(), h = size.height();
    for (int layer = 0; layer < layers; ++layer) {
        // Each layer drops by 35% of the space below top. With top 0.7 the first base is at 0.7 of
        // the height and the second at 0.7 + 0.3 * 0.35 = 0.805.
        const double base = h * (top + (1 - top) * 0.35 * layer);
        const double phase = kit.uniform(0, 6.28);
        QPainterPath hill(QPointF(0, h));
        // The outline starts at the bottom left corner and takes 61 samples, so both side edges
        // are included. The waves move it by at most 0.04 + 0.01 of the height, which is why the
        // gradient below starts 0.05 above the base.
        for (int s = 0; s <= 60; ++s) {
            const double x = w * s / 60.0;
            hill.lineTo(
                x, base - std::sin(x / w * 3.0 + phase) * h * 0.04 - std::sin(x / w * 8 + phase) * h * 0.01);
        }
        hill.lineTo(w, h);
        hill.closeSubpath();
        // The mixing share runs from 0 for the farthest layer to 1 for the nearest. The max keeps
        // the divisor at 1 when there is a single layer, which then gets share 0 instead of a
        // division by zero.
        const QColor colour = ArtKit::mix(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.2),
            ArtKit::navy(), double(layer) / std::max(1, layers - 1));
        QLinearGradient fill(0, base - h * 0.05, 0, h);
        fill.setColorAt(0, colour);
        fill.setColorAt(1, ArtKit::mix(colour, ArtKit::ink(), 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(hill);
    }
}

} // namespace

// Paints sky, moon, star trail and book in that order, so the book covers the foot of the trail.
QImage paintOnboardingStories()
{
    const QSize size = introSize;
    const double u = size.width() / 750.0; // pixels of the 2 x drawing
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(101);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sceneSky(p, size, kit, 220);
    ArtKit::moon(p, { w * 0.74, h * 0.2 }, w * 0.075, 0.6);
    // A trail of stars rising from the book towards the moon.
    for (int i = 0; i < 46; ++i) {
        // Dividing by 45 makes the last of the 46 steps reach exactly 1. The path then runs from
        // (0.5 w, 0.66 h), next to the top of the book's fold, to about (0.77 w, 0.24 h), close to
        // the moon, with the sine giving it a sway.
        const double t = i / 45.0;
        const QPointF along(w * (0.5 + 0.2 * t + 0.1 * std::sin(t * 7)), h * (0.66 - 0.42 * t));
        // The sideways scatter halves along the way, from 4% of the width at the book to 2% at the
        // moon, so the trail narrows as it climbs.
        const QPointF at
            = along + QPointF(kit.uniform(-1, 1) * w * 0.04 * (1 - t * 0.5), kit.uniform(-1, 1) * h * 0.02);
        // Steps 0, 6, 12 and so on up to 42 give 8 sparkles among 38 soft dots. The sparkles also
        // shrink with height, from a factor of 1.1 to 0.7.
        if (i % 6 == 0)
            ArtKit::sparkle(p, at, kit.uniform(7, 13) * u * (1.1 - t * 0.4), ArtKit::starlight());
        else
            ArtKit::glow(p, at, kit.uniform(4, 9) * u, ArtKit::moonlight(), kit.uniform(0.5, 0.9));
    }
    paintBook(p, { w * 0.5, h * 0.74 }, w * 0.62, h * 0.26);
    // The fade takes the image rather than the painter, so painting is closed first. Qt allows one
    // active painter on an image at a time.
    p.end();
    ArtKit::fadeEdges(image, 0.0, 0.16, 0.1);
    return image;
}

// Paints the moon and its rings, then the lake over their lower surroundings, then the hills and
// notes on top. Reflection and rings both depend on the moon standing at half the width.
QImage paintOnboardingMusic()
{
    const QSize size = introSize;
    const double u = size.width() / 750.0; // pixels of the 2 x drawing
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(202);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sceneSky(p, size, kit, 200);
    const QPointF moonAt(w * 0.5, h * 0.36);
    ArtKit::moon(p, moonAt, w * 0.13, 0.0, 3.0);
    // Sound spreading out from the moon in rings.
    p.setBrush(Qt::NoBrush);
    // Radii grow from 0.20 to 0.41 of the width while the opacity falls from 0.4 to 0.1. A fifth
    // ring would come out at 0, so more rings need a gentler step.
    for (int ring = 1; ring <= 4; ++ring) {
        p.setPen(QPen(ArtKit::alpha(ArtKit::lavender(), 0.5 - ring * 0.1), 3 * u));
        p.drawEllipse(moonAt, w * (0.13 + ring * 0.07), w * (0.13 + ring * 0.07));
    }
    // A still lake holding the moon's reflection.
    const double shore = h * 0.7;
    QLinearGradient water(0, shore, 0, h);
    water.setColorAt(0, ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::navy(), 0.3), 0.95));
    water.setColorAt(1, ArtKit::alpha(ArtKit::navy(), 0.9));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, shore, w, h - shore), water);
    // Streaks of moonlight go down the lake with random gaps that are always above zero, so the
    // loop ends. Depth runs from 0 at the shore towards 1 at the bottom edge, making the streaks
    // wider and fainter as they come nearer: up to 0.05 w to each side at first, up to 0.21 w at
    // the end.
    for (double y = shore + 8 * u; y < h; y += kit.uniform(10, 18) * u) {
        const double depth = (y - shore) / (h - shore);
        const double half = w * (0.05 + 0.16 * depth) * kit.uniform(0.5, 1.0);
        p.setPen(QPen(ArtKit::alpha(ArtKit::moonlight(), 0.7 * (1 - depth * 0.7)), kit.uniform(2, 4) * u,
            Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.5 - half, y), QPointF(w * 0.5 + half, y));
    }
    // Dark hills on both shores.
    p.setPen(Qt::NoPen);
    // Side is 0 for the left edge and 1 for the right, and the conditional turns each hill
    // inwards. Both reach 0.42 of the width, leaving a gap of 0.16 in the middle. Their feet sit 4
    // pixels below the shore line, so no seam shows above the water.
    for (double side : { 0.0, 1.0 }) {
        QPainterPath hill(QPointF(side * w, shore + 4));
        hill.cubicTo(QPointF(side * w + (side ? -1 : 1) * w * 0.2, shore - h * 0.12),
            QPointF(side * w + (side ? -1 : 1) * w * 0.32, shore - h * 0.02),
            QPointF(side * w + (side ? -1 : 1) * w * 0.42, shore + 4));
        hill.closeSubpath();
        p.setBrush(ArtKit::mix(ArtKit::indigo(), ArtKit::ink(), 0.4));
        p.drawPath(hill);
    }
    // Notes drifting up over the water.
    const QPointF notes[] = { { 0.2, 0.5 }, { 0.78, 0.56 }, { 0.3, 0.2 }, { 0.72, 0.16 } };
    const double sizes[] = { 0.1, 0.085, 0.07, 0.075 };
    // The position and size tables are read by the same index and must stay equally long. Even
    // entries become beamed pairs, odd ones single notes with a flag.
    for (int i = 0; i < 4; ++i) {
        const QPointF head(notes[i].x() * w, notes[i].y() * h);
        ArtKit::glow(p, head + QPointF(w * 0.02, -h * 0.03), w * 0.12, ArtKit::lavender(), 0.35);
        p.setBrush(ArtKit::mix(Qt::white, ArtKit::lavender(), 0.25));
        p.drawPath(musicNote(head, w * sizes[i], i % 2 == 0));
    }
    for (int i = 0; i < 6; ++i)
        ArtKit::sparkle(p, { kit.uniform(0.08, 0.92) * w, kit.uniform(0.05, 0.6) * h },
            kit.uniform(6, 11) * u, ArtKit::starlight());
    p.end();
    ArtKit::fadeEdges(image, 0.0, 0.2, 0.1);
    return image;
}

// Paints the hills over the moon and the sitter over the hills. The figure is 0.3 of the canvas
// height, 189 pixels, measured up from the seat point.
QImage paintOnboardingMeditation()
{
    const QSize size = introSize;
    const double u = size.width() / 750.0; // pixels of the 2 x drawing
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(303);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    sceneSky(p, size, kit, 240);
    ArtKit::moon(p, { w * 0.5, h * 0.34 }, w * 0.2, 0.0, 2.4);
    paintHills(p, size, kit, 0.7, 2);
    // The sitter on the nearest hill, ringed by a calm light.
    const QPointF seat(w * 0.5, h * 0.76);
    ArtKit::glow(p, seat + QPointF(0, -h * 0.16), w * 0.32, ArtKit::lavender(), 0.4);
    const QPainterPath figure = seatedFigure(seat, h * 0.3);
    // The fill is nearly as dark as the hills, so the light outline is what sets the figure apart
    // from them.
    p.setPen(QPen(ArtKit::alpha(ArtKit::lavender(), 0.8), 3 * u));
    p.setBrush(ArtKit::mix(ArtKit::navy(), ArtKit::ink(), 0.3));
    p.drawPath(figure);
    for (int i = 0; i < 5; ++i)
        ArtKit::sparkle(p, { kit.uniform(0.1, 0.9) * w, kit.uniform(0.05, 0.55) * h }, kit.uniform(6, 11) * u,
            ArtKit::starlight());
    p.end();
    ArtKit::fadeEdges(image, 0.0, 0.24, 0.1);
    return image;
}

// The sky, moon, hanging stars and letters share one painter, which must be gone before the clouds
// are painted straight onto the image. The clouds come last and cover whatever reaches into the
// lower part.
QImage paintOnboardingSleep()
{
    const QSize size = introSize;
    const double u = size.width() / 750.0; // pixels of the 2 x drawing
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(404);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        sceneSky(p, size, kit, 200);
        // A crescent moon with stars hanging from threads.
        ArtKit::moon(p, { w * 0.46, h * 0.42 }, w * 0.22, 0.75, 2.2);
        const double xs[] = { 0.66, 0.76, 0.86 };
        const double lengths[] = { 0.2, 0.3, 0.16 };
        for (int i = 0; i < 3; ++i) {
            const QPointF top(w * xs[i], 0);
            const QPointF star(w * xs[i], h * lengths[i]);
            p.setPen(QPen(ArtKit::alpha(ArtKit::moonlight(), 0.5), 2 * u));
            p.drawLine(top, star);
            p.setPen(Qt::NoPen);
            ArtKit::glow(p, star, w * 0.06, ArtKit::gold(), 0.4);
            p.setBrush(ArtKit::gold());
            // The star's centre hangs 0.03 w below the end of the thread, a little less than its
            // larger radius of 0.035 w, so the two meet without a gap.
            p.drawPath(ArtKit::starPath(star + QPointF(0, w * 0.03), w * 0.035, w * 0.016));
        }
        QFont font(QStringLiteral("Lexend"));
        font.setWeight(QFont::Light);
        font.setPixelSize(int(w * 0.08));
        p.setFont(font);
        // Text is drawn with the pen, and the loop above leaves none set. Without this line the
        // letters would not appear.
        p.setPen(ArtKit::alpha(Qt::white, 0.85));
        p.drawText(QPointF(w * 0.62, h * 0.5), QStringLiteral("z"));
        // The painter holds its own copy of the font, so each new size needs another setFont. The
        // sizes are cut to whole pixels, 45, 33 and 25, as the letters climb to the right.
        font.setPixelSize(int(w * 0.06));
        p.setFont(font);
        p.drawText(QPointF(w * 0.7, h * 0.44), QStringLiteral("z"));
        font.setPixelSize(int(w * 0.045));
        p.setFont(font);
        p.drawText(QPointF(w * 0.76, h * 0.395), QStringLiteral("z"));
    }
    // A bed of clouds under the moon.
    for (int i = 0; i < 4; ++i) {
        // Left edges at -0.12, 0.18, 0.48 and 0.78 of the width with clouds 0.5 wide make
        // neighbours overlap by 0.2 and run past both sides. The remainder term sets every second
        // cloud a little lower.
        const QPainterPath cloud
            = kit.cloudShape({ w * (-0.12 + 0.3 * i), h * (0.8 + 0.04 * (i % 2)) }, w * 0.5, h * 0.17, 6);
        kit.paintCloud(image, cloud, ArtKit::alpha(ArtKit::starlight(), 0.95),
            ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.4), 0.85), 3);
    }
    ArtKit::fadeEdges(image, 0.0, 0.12, 0.16);
    return image;
}

// Places the moon on the left and three waves on the right, then paints the pillow cloud over the
// scene once the painter is closed.
QImage paintSleepBetter()
{
    const QSize size(686, 400);
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(505);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ArtKit::glow(p, { w * 0.5, h * 0.5 }, w * 0.5, ArtKit::accent(), 0.35);
        kit.starField(p, QRectF(0, 0, w, h), 70, 2.0, 0.0);
        // Sleep deepening: gentle waves that lengthen to the right.
        p.setBrush(Qt::NoBrush);
        for (int wave = 0; wave < 3; ++wave) {
            QPainterPath line(QPointF(w * 0.52, h * (0.36 + wave * 0.13)));
            for (int s = 1; s <= 40; ++s) {
                const double t = s / 40.0;
                // The wavelength stays the same; it is the swing that calms down, from 14 pixels
                // on the left to 5.6 at the right end. Adding the wave number shifts each line by
                // one radian, so the three do not run in step.
                line.lineTo(w * (0.52 + 0.42 * t),
                    h * (0.36 + wave * 0.13) + std::sin(t * 9 + wave) * h * 0.035 * (1 - t * 0.6));
            }
            p.setPen(QPen(ArtKit::alpha(wave == 1 ? ArtKit::lavender() : Qt::white, 0.75 - wave * 0.15), 6,
                Qt::SolidLine, Qt::RoundCap));
            p.drawPath(line);
        }
        ArtKit::moon(p, { w * 0.3, h * 0.42 }, h * 0.22, 0.7, 2.0);
        ArtKit::sparkle(p, { w * 0.44, h * 0.16 }, 14, ArtKit::starlight());
        ArtKit::sparkle(p, { w * 0.9, h * 0.14 }, 10, ArtKit::starlight());
    }
    const QPainterPath pillow = kit.cloudShape({ w * 0.08, h * 0.86 }, w * 0.5, h * 0.34, 5);
    kit.paintCloud(image, pillow, ArtKit::alpha(ArtKit::starlight(), 0.95),
        ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.45), 0.9), 2.5);
    return image;
}

// Stacks glow, stars, heart, crescent and sparkles, and then a row of overlapping clouds along the
// bottom edge. The glow behind the heart shares its centre, so the two have to be moved together.
QImage paintSupport()
{
    const QSize size(660, 750);
    const double w = size.width(), h = size.height();
    QImage image = ArtKit::canvas(size);
    ArtKit kit(606);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ArtKit::glow(p, { w * 0.5, h * 0.45 }, w * 0.6, ArtKit::accent(), 0.5);
        kit.starField(p, QRectF(0, 0, w, h * 0.8), 90, 2.0, 0.3);
        const QPainterPath heart = heartPath({ w * 0.5, h * 0.44 }, w * 0.62);
        ArtKit::glow(p, { w * 0.5, h * 0.44 }, w * 0.45, ArtKit::orchid(), 0.5);
        // The gradient ends at 0.7 h, or 525 pixels, which matches the heart's lower tip at 330 +
        // 194 = 524. A change to the heart's size or position needs new end points here.
        QLinearGradient fill(0, h * 0.2, 0, h * 0.7);
        fill.setColorAt(0, QColor(0xd9, 0xa8, 0xff));
        fill.setColorAt(0.5, ArtKit::accent());
        fill.setColorAt(1, ArtKit::violet());
        p.setPen(QPen(ArtKit::alpha(Qt::white, 0.5), 3));
        p.setBrush(fill);
        p.drawPath(heart);
        // A crescent moon resting inside the heart.
        p.setPen(Qt::NoPen);
        p.setBrush(ArtKit::moonlight());
        p.drawPath(ArtKit::crescentPath({ w * 0.47, h * 0.42 }, w * 0.13, 0.72));
        ArtKit::sparkle(p, { w * 0.6, h * 0.34 }, 16, Qt::white);
        ArtKit::sparkle(p, { w * 0.16, h * 0.18 }, 14, ArtKit::starlight());
        ArtKit::sparkle(p, { w * 0.86, h * 0.22 }, 18, ArtKit::starlight());
        ArtKit::sparkle(p, { w * 0.8, h * 0.6 }, 11, ArtKit::starlight());
    }
    for (int i = 0; i < 3; ++i) {
        const QPainterPath cloud
            = kit.cloudShape({ w * (-0.05 + 0.36 * i), h * (0.9 + 0.03 * (i % 2)) }, w * 0.48, h * 0.17, 5);
        kit.paintCloud(image, cloud, ArtKit::alpha(ArtKit::starlight(), 0.95),
            ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.4), 0.85), 3);
    }
    return image;
}

// Paints a square flame in which every measure is a share of size. With withRoomForCount the
// middle gets a dark disc and no number, as the count itself is not drawn here; otherwise a
// smaller, lighter flame with a crescent fills it.
QImage paintStreakFlame(int size, bool withRoomForCount)
{
    const double s = size;
    QImage image = ArtKit::canvas(QSize(size, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto flame = [](QRectF box) {
        // Fits the flame into any box, so the outer and inner flames share one outline. In a box
        // of 100 by 100 the tip is at (56, 0), the widest points at height 62, and the small left
        // tongue peaks at (23, 28) before the notch at (40, 46).
        const double x = box.left(), y = box.top(), w = box.width(), h = box.height(), cx = x + w / 2;
        QPainterPath f(QPointF(cx + w * 0.06, y));
        f.cubicTo(QPointF(cx + w * 0.12, y + h * 0.2), QPointF(cx + w * 0.5, y + h * 0.3),
            QPointF(cx + w * 0.5, y + h * 0.62));
        f.cubicTo(QPointF(cx + w * 0.5, y + h * 0.86), QPointF(cx + w * 0.28, y + h), QPointF(cx, y + h));
        f.cubicTo(QPointF(cx - w * 0.28, y + h), QPointF(cx - w * 0.5, y + h * 0.86),
            QPointF(cx - w * 0.5, y + h * 0.62));
        f.cubicTo(QPointF(cx - w * 0.5, y + h * 0.46), QPointF(cx - w * 0.4, y + h * 0.36),
            QPointF(cx - w * 0.27, y + h * 0.28));
        f.cubicTo(QPointF(cx - w * 0.26, y + h * 0.38), QPointF(cx - w * 0.18, y + h * 0.44),
            QPointF(cx - w * 0.1, y + h * 0.46));
        f.cubicTo(QPointF(cx - w * 0.16, y + h * 0.26), QPointF(cx - w * 0.04, y + h * 0.1),
            QPointF(cx + w * 0.06, y));
        f.closeSubpath();
        return f;
    };
    ArtKit::glow(p, { s * 0.5, s * 0.6 }, s * 0.5, ArtKit::accent(), 0.55);
    const QRectF outer(s * 0.18, s * 0.06, s * 0.64, s * 0.88);
    QLinearGradient fill(outer.topLeft(), outer.bottomLeft());
    fill.setColorAt(0, QColor(0xe2, 0x9c, 0xf5));
    fill.setColorAt(0.45, ArtKit::accent());
    fill.setColorAt(1, QColor(0x4a, 0x36, 0xb8));
    p.setPen(QPen(ArtKit::alpha(Qt::white, 0.35), s * 0.01));
    p.setBrush(fill);
    p.drawPath(flame(outer));
    p.setPen(Qt::NoPen);
    if (withRoomForCount) {
        // A dark heart of the flame where the count is written.
        const QPointF core(s * 0.5, s * 0.71);
        // The gradient radius of 0.2 s is slightly larger than the disc's 0.19 s, so the rim stops
        // at 95% of the gradient, short of its brightest colour.
        QRadialGradient dark(core, s * 0.2);
        dark.setColorAt(0, ArtKit::mix(ArtKit::navy(), ArtKit::violet(), 0.35));
        dark.setColorAt(0.8, ArtKit::mix(ArtKit::navy(), ArtKit::violet(), 0.5));
        dark.setColorAt(1, ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.5));
        p.setBrush(dark);
        p.drawEllipse(core, s * 0.19, s * 0.19);
        p.setPen(QPen(ArtKit::alpha(ArtKit::lavender(), 0.7), s * 0.01));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(core, s * 0.19, s * 0.19);
        p.setPen(Qt::NoPen);
        ArtKit::sparkle(p, { s * 0.62, s * 0.3 }, s * 0.05, Qt::white);
    } else {
        const QRectF inner(s * 0.33, s * 0.38, s * 0.34, s * 0.52);
        QLinearGradient light(inner.topLeft(), inner.bottomLeft());
        light.setColorAt(0, QColor(0xf4, 0xee, 0xff));
        light.setColorAt(1, ArtKit::lavender());
        p.setBrush(light);
        p.drawPath(flame(inner));
        p.setBrush(ArtKit::accent());
        p.drawPath(ArtKit::crescentPath({ s * 0.49, s * 0.72 }, s * 0.09, 0.7));
        ArtKit::sparkle(p, { s * 0.78, s * 0.2 }, s * 0.06, Qt::white);
        ArtKit::sparkle(p, { s * 0.22, s * 0.32 }, s * 0.04, ArtKit::starlight());
    }
    return image;
}

// Reuses paintBook below a small moon. The cover, at 1.06 times 240 pixels, spans about 23 to 277
// and so stays inside the 300 pixel canvas.
QImage paintPlayedStoryBanner()
{
    const QSize size(300, 300);
    const double s = size.width();
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit::moon(p, { s * 0.66, s * 0.28 }, s * 0.11, 0.65, 2.4);
    ArtKit::sparkle(p, { s * 0.3, s * 0.22 }, s * 0.05, ArtKit::starlight());
    ArtKit::sparkle(p, { s * 0.44, s * 0.1 }, s * 0.03, ArtKit::starlight());
    ArtKit::sparkle(p, { s * 0.85, s * 0.5 }, s * 0.035, ArtKit::starlight());
    paintBook(p, { s * 0.5, s * 0.7 }, s * 0.8, s * 0.34);
    return image;
}

QImage paintEmptyData()
{
    const QSize size(300, 300);
    const double s = size.width();
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit::glow(p, { s * 0.45, s * 0.45 }, s * 0.45, ArtKit::accent(), 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::alpha(ArtKit::lavender(), 0.55));
    p.drawPath(ArtKit::crescentPath({ s * 0.42, s * 0.42 }, s * 0.24, 0.7));
    // A magnifying glass searching the empty sky.
    p.setPen(QPen(Qt::white, s * 0.045, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(ArtKit::alpha(Qt::white, 0.08));
    p.drawEllipse(QPointF(s * 0.58, s * 0.56), s * 0.15, s * 0.15);
    // The handle starts about 47 pixels from the lens centre, just past the 45 pixel radius. The
    // 13.5 pixel pen closes that small gap.
    p.drawLine(QPointF(s * 0.69, s * 0.67), QPointF(s * 0.82, s * 0.8));
    ArtKit::sparkle(p, { s * 0.78, s * 0.22 }, s * 0.05, ArtKit::starlight(), 0.8);
    ArtKit::sparkle(p, { s * 0.18, s * 0.76 }, s * 0.035, ArtKit::starlight(), 0.7);
    return image;
}

QImage paintRatingPopup()
{
    const QSize size(225, 225);
    const double s = size.width();
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    ArtKit::glow(p, { s * 0.5, s * 0.5 }, s * 0.5, ArtKit::accent(), 0.6);
    p.setPen(Qt::NoPen);
    QLinearGradient badge(0, s * 0.14, 0, s * 0.86);
    badge.setColorAt(0, QColor(0x9a, 0x8c, 0xff));
    badge.setColorAt(1, QColor(0x4a, 0x36, 0xb8));
    p.setBrush(badge);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.36, s * 0.36);
    p.setBrush(ArtKit::moonlight());
    p.drawPath(ArtKit::crescentPath({ s * 0.45, s * 0.48 }, s * 0.2, 0.72));
    // Painted after the crescent and before the star, so the golden light falls on the moon but
    // stays behind the star.
    ArtKit::glow(p, { s * 0.66, s * 0.62 }, s * 0.16, ArtKit::gold(), 0.6);
    p.setBrush(ArtKit::gold());
    p.drawPath(ArtKit::starPath({ s * 0.66, s * 0.63 }, s * 0.12, s * 0.055));
    ArtKit::sparkle(p, { s * 0.8, s * 0.2 }, s * 0.06, Qt::white);
    ArtKit::sparkle(p, { s * 0.18, s * 0.8 }, s * 0.045, ArtKit::starlight());
    return image;
}
