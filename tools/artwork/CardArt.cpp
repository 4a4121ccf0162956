/*
 * Paints cards and badges made of portraits, text and simple shapes, each function returning a
 * finished image on a transparent canvas. The drawing runs from back to front with one painter, so
 * each step covers the last and must set the pen and brush it needs. The colours, stars and
 * crescents come from ArtKit, while the portraits share a local helper that picks its colours by
 * index. Layout is worked out from a few base measures, such as a unit or cell size, so changing
 * one of those moves everything built on it.
 */
#include "ArtKit.h"
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

QFont lexend(QFont::Weight weight, double pixels)
{
    QFont font(QStringLiteral("Lexend"));
    font.setWeight(weight);
    // The size is cut to whole pixels, so 14.5 units at 3 pixels each, 43.5, becomes 43.
    font.setPixelSize(int(pixels));
    return font;
}

struct Avatar {
    QColor from;
    QColor to;
};

// Read as consecutive pairs, top colour then bottom colour, so the number of entries must stay
// even.
constexpr std::array<QRgb, 10> avatarColours { 0x9a8cff, 0x4a36b8, 0xf0a3c8, 0x7a3f9e, 0x6fd6c0, 0x2c6a8f,
    0xffc48a, 0xb5578a, 0x8fb4ff, 0x3a4fb8 };

Avatar avatar(int index)
{
    // Doubling the index lands on the first colour of a pair, and the remainder wraps round: index
    // 4 takes entries 8 and 9, index 5 starts again at 0. The index is expected to be zero or
    // more.
    const int i = (index * 2) % int(avatarColours.size());
    return { QColor::fromRgb(avatarColours[i]), QColor::fromRgb(avatarColours[i + 1]) };
}

// A round portrait: a coloured disk with the head and shoulders of a listener.
void paintPortrait(QPainter &p, QPointF centre, double radius, int index, double ring)
{
    const Avatar colours = avatar(index);
    QPainterPath disk;
    disk.addEllipse(centre, radius, radius);
    QLinearGradient fill(centre - QPointF(0, radius), centre + QPointF(0, radius));
    fill.setColorAt(0, colours.from);
    fill.setColorAt(1, colours.to);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(disk);
    // The shoulders reach 1.33 radii below the centre, so the clip is what cuts them to the round
    // edge. The ring is drawn after the restore, because the clip would remove its outer half.
    p.setClipPath(disk);
    p.setBrush(ArtKit::alpha(Qt::white, 0.85));
    p.drawEllipse(centre + QPointF(0, -radius * 0.18), radius * 0.32, radius * 0.36);
    p.drawEllipse(centre + QPointF(0, radius * 0.78), radius * 0.68, radius * 0.55);
    p.restore();
    // The stroke is centred on the disk's edge, so half the ring's width lies outside the radius
    // and callers must leave room for it. A width of 0 draws no ring.
    if (ring > 0) {
        p.save();
        p.setPen(QPen(ArtKit::navy(), ring));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, radius, radius);
        p.restore();
    }
}

struct Review {
    const char *name;
    const char *detail;
    const char *quote;
};

constexpr std::array<Review, 3> reviews { {
    { "Maya R.", "Listens every night",
        "I fall asleep before the story ends. Every single night, without fail." },
    { "Daniel K.", "Sleep music fan",
        "The rain and piano mixes are my new bedtime ritual. No more tossing and turning." },
    { "Priya S.", "Meditates at bedtime",
        "The meditations quiet my busy mind. I finally wake up feeling rested." },
} };

} // namespace

QImage paintUserReview(int index)
{
    // An index outside the list shows the nearest review, so 7 gives the last one.
    const Review &review = reviews[std::clamp(index, 0, int(reviews.size()) - 1)];
    const QSize size(840, 606); // 3 x 280 x 202
    const double w = size.width(), h = size.height(), unit = 3;
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The inset leaves room for the outline, half of which falls outside this rectangle and would
    // be cut off at the image's edge.
    const QRectF card(unit * 2, unit * 2, w - unit * 4, h - unit * 4);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, ArtKit::alpha(ArtKit::mix(ArtKit::violet(), ArtKit::accent(), 0.35), 0.95));
    fill.setColorAt(1, ArtKit::alpha(ArtKit::mix(ArtKit::indigo(), ArtKit::navy(), 0.3), 0.95));
    p.setPen(QPen(ArtKit::alpha(ArtKit::lavender(), 0.45), unit));
    p.setBrush(fill);
    p.drawRoundedRect(card, unit * 18, unit * 18);
    ArtKit::glow(p, card.topRight() + QPointF(-unit * 30, unit * 20), unit * 90, ArtKit::lavender(), 0.18);

    const double pad = unit * 18;
    // The factor spreads the portraits over the colour pairs: reviews 0, 1 and 2 ask for 1, 4 and
    // 7, and 7 wraps to pair 2, so all three differ.
    paintPortrait(p, card.topLeft() + QPointF(pad + unit * 20, pad + unit * 20), unit * 20, index * 3 + 1, 0);
    p.setPen(Qt::white);
    p.setFont(lexend(QFont::Medium, unit * 15));
    p.drawText(
        QPointF(card.left() + pad + unit * 50, card.top() + pad + unit * 16), QString::fromUtf8(review.name));
    p.setPen(ArtKit::alpha(Qt::white, 0.7));
    p.setFont(lexend(QFont::ExtraLight, unit * 12));
    p.drawText(QPointF(card.left() + pad + unit * 50, card.top() + pad + unit * 34),
        QString::fromUtf8(review.detail));

    // Five stars.
    p.setPen(Qt::NoPen);
    // Star centres are 19 units apart with an outer radius of 8, so neighbours do not touch.
    p.setBrush(ArtKit::gold());
    for (int i = 0; i < 5; ++i)
        p.drawPath(ArtKit::starPath(
            card.topLeft() + QPointF(pad + unit * (8 + i * 19), pad + unit * 62), unit * 8, unit * 3.6));

    // Text is drawn with the pen, which was switched off for the stars.
    p.setPen(Qt::white);
    p.setFont(lexend(QFont::Light, unit * 14.5));
    // The quote starts below the stars and wraps within the padding, in a box of 720 by 252
    // pixels.
    const QRectF quote(card.left() + pad, card.top() + pad + unit * 78, card.width() - 2 * pad,
        card.height() - 2 * pad - unit * 78);
    p.drawText(quote, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("\u201C") + QString::fromUtf8(review.quote) + QStringLiteral("\u201D"));

    // Signed with the moon.
    const QPointF mark(card.left() + pad + unit * 6, card.bottom() - pad - unit * 6);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::lavender());
    p.drawPath(ArtKit::crescentPath(mark, unit * 6, 0.7));
    p.setPen(ArtKit::alpha(Qt::white, 0.65));
    p.setFont(lexend(QFont::ExtraLight, unit * 11));
    p.drawText(mark + QPointF(unit * 12, unit * 4), QStringLiteral("Sleeping better with Velmo"));
    return image;
}

QImage paintTestimonialsUserCard()
{
    const double radius = 48, overlap = 30, ring = 6;
    const int count = 5;
    // Neighbours share the overlap, so it is taken off once fewer than there are portraits: 480 -
    // 120 + 12 gives a width of 372, and the height is 108. The ring is added on both sides, which
    // more than holds its outer half.
    const QSize size(int(2 * radius * count - overlap * (count - 1) + 2 * ring), int(2 * radius + 2 * ring));
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Painting from left to right puts each portrait over the one before, with its ring as the
    // dividing line. Centres are 66 pixels apart.
    for (int i = 0; i < count; ++i)
        paintPortrait(p, QPointF(ring + radius + i * (2 * radius - overlap), ring + radius), radius, i, ring);
    return image;
}

QImage paintAppScan()
{
    // A square code in the manner of a QR code, with Velmo's moon at its centre.
    const QSize size(258, 258); // 3 x 86
    const double s = size.width();
    QImage image = ArtKit::canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);

    const int modules = 25;
    const double margin = s * 0.08;
    // The margins take 41.28 of the 258 pixels, leaving cells of about 8.67.
    const double cell = (s - 2 * margin) / modules;
    auto inFinder = [](int x, int y) {
        // Eight cells are kept free for a corner mark of seven, which leaves a blank strip on its
        // inner sides. On the far side the zone starts at 17 and the mark at 18, so the strip is
        // cell 17.
        auto within = [](int v, int start) { return v >= start && v < start + 8; };
        return (within(x, 0) && within(y, 0)) || (within(x, 17) && within(y, 0))
            || (within(x, 0) && within(y, 17));
    };
    auto inLogo = [](int x, int y) { return x >= 9 && x <= 15 && y >= 9 && y <= 15; };
    // The seed is fixed and the modules are plain random draws, not encoded data.
    ArtKit kit(86);
    p.setBrush(ArtKit::navy());
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The draw comes last, so reserved cells use up no number. Resizing a reserved zone
            // therefore changes the pattern in the cells after it as well.
            if (inFinder(x, y) || inLogo(x, y) || !kit.chance(0.5))
                continue;
            p.drawRoundedRect(
                QRectF(margin + x * cell, margin + y * cell, cell, cell).adjusted(0.4, 0.4, -0.4, -0.4),
                cell * 0.3, cell * 0.3);
        }
    }
    // Each mark is three stacked squares of 7, 5 and 3 cells, so the order from largest to
    // smallest matters.
    for (const QPoint &corner : { QPoint(0, 0), QPoint(18, 0), QPoint(0, 18) }) {
        const QRectF outer(margin + corner.x() * cell, margin + corner.y() * cell, 7 * cell, 7 * cell);
        p.setBrush(ArtKit::navy());
        p.drawRoundedRect(outer, cell * 1.6, cell * 1.6);
        p.setBrush(Qt::white);
        p.drawRoundedRect(outer.adjusted(cell, cell, -cell, -cell), cell * 1.1, cell * 1.1);
        p.setBrush(ArtKit::accent());
        p.drawRoundedRect(outer.adjusted(2 * cell, 2 * cell, -2 * cell, -2 * cell), cell * 0.8, cell * 0.8);
    }
    const QPointF centre(s / 2, s / 2);
    p.setBrush(ArtKit::accent());
    // The badge's radius of 3.2 cells fits inside the 7 by 7 zone kept clear for it, which reaches
    // 3.5 cells from the centre.
    p.drawEllipse(centre, cell * 3.2, cell * 3.2);
    p.setBrush(Qt::white);
    p.drawPath(ArtKit::crescentPath(centre + QPointF(-cell * 0.3, 0), cell * 1.9, 0.72));
    return image;
}
