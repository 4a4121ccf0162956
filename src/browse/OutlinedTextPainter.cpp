/*
 * Draws a line of text cell by cell over a blurred copy of itself in the stroke colour, which
 * forms a halo. A change of text or font runs relayout(), which places the cells and stores the
 * sizes and the ascent; paint() only reads that stored layout. A new colour just repaints, while a
 * new stroke width also announces a layout change, because margin() follows from it.
 */
#include "OutlinedTextPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace {

// One horizontal (or, transposed, vertical) box pass over premultiplied ARGB.
void boxPass(QImage &image, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int window = 2 * radius + 1;
    // The line is copied first because results overwrite the pixels in place, while later windows
    // still need the original values behind them.
    QList<quint32> source(length);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int i) -> QRgb & {
            return horizontal ? reinterpret_cast<QRgb *>(image.scanLine(line))[i]
                              : reinterpret_cast<QRgb *>(image.scanLine(i))[line];
        };
        for (int i = 0; i < length; ++i)
            source[i] = pixel(i);
        // Running sums per channel; pixels outside the image count as transparent.
        int sums[4] = { 0, 0, 0, 0 };
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = source[i];
            sums[0] += sign * qAlpha(p);
            sums[1] += sign * qRed(p);
            sums[2] += sign * qGreen(p);
            sums[3] += sign * qBlue(p);
        };
        // Fills the window around pixel 0, from -radius to radius; add() skips the part outside
        // the image.
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            // Dividing by the full window even at the edges lets the colour fade out there. With
            // radius 1, alphas 0, 255, 0 become 85, 85, 85. All four channels share the divisor,
            // so no colour exceeds its alpha and the pixel stays validly premultiplied.
            pixel(i) = qRgba(sums[1] / window, sums[2] / window, sums[3] / window, sums[0] / window);
            // Slides the window one step on, so the cost per pixel does not grow with the radius.
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

} // namespace

OutlinedTextPainter::OutlinedTextPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

// Splits at grapheme boundaries, so a letter and its combining accent stay in one cell; empty text
// gives no cells.
QStringList OutlinedTextPainter::characters(const QString &text)
{
    QStringList cells;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            cells.append(text.mid(start, end - start));
        start = end;
    }
    return cells;
}

void OutlinedTextPainter::blur(QImage &image, qreal radius)
{
    if (radius <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes of these widths approach a Gaussian of this deviation.
    const qreal ideal = std::sqrt(12 * radius * radius / 3 + 1);
    // Box widths must be odd to have a centre pixel. A radius of 2 gives an ideal of 4.12, a lower
    // width of 3 (down from 4) and an upper of 5; lowerPasses is -24 / -16 = 1.5, rounded to 2, so
    // the boxes are 3, 3 and 5 wide.
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const int lowerPasses
        = int(std::round((12 * radius * radius - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4)));
    for (int pass = 0; pass < 3; ++pass) {
        const int box = pass < lowerPasses ? lower : upper;
        boxPass(image, (box - 1) / 2, true);
        boxPass(image, (box - 1) / 2, false);
    }
}

void OutlinedTextPainter::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    relayout();
}

void OutlinedTextPainter::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit fontChanged();
    relayout();
}

void OutlinedTextPainter::setStrokeColor(const QColor &color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    emit appearanceChanged();
    update();
}

void OutlinedTextPainter::setStrokeWidth(qreal width)
{
    if (qFuzzyCompare(m_strokeWidth, width))
        return;
    m_strokeWidth = width;
    emit strokeWidthChanged();
    // The margin depends on the stroke width; the cells do not, so no relayout() is needed.
    emit layoutChanged();
    update();
}

void OutlinedTextPainter::setFillColor(const QColor &color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    emit appearanceChanged();
    update();
}

qreal OutlinedTextPainter::margin() const
{
    // Three deviations hold all of the halo that shows.
    return std::ceil(3 * std::max(m_strokeWidth, qreal(0)));
}

void OutlinedTextPainter::relayout()
{
    const QFontMetricsF metrics(m_font);
    m_cells.clear();
    qreal x = 0;
    for (const QString &character : characters(m_text)) {
        // Positions start at 0 without the margin, which paint() adds as the origin.
        m_cells.append({ character, x });
        x += metrics.horizontalAdvance(character);
    }
    m_contentWidth = x;
    m_contentHeight = m_cells.isEmpty() ? 0 : metrics.height();
    m_ascent = metrics.ascent();
    emit layoutChanged();
    update();
}

void OutlinedTextPainter::drawCells(QPainter &painter, const QColor &color, QPointF origin) const
{
    painter.setFont(m_font);
    painter.setPen(color);
    // drawText() takes the baseline, so the ascent moves the top of the line to the origin.
    for (const Cell &cell : m_cells)
        painter.drawText(origin + QPointF(cell.x, m_ascent), cell.character);
}

void OutlinedTextPainter::paint(QPainter *painter)
{
    if (m_cells.isEmpty())
        return;
    const QPointF origin(margin(), margin());
    if (m_strokeColor.alpha() > 0) {
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        QImage halo((QSizeF(width(), height()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        halo.setDevicePixelRatio(ratio);
        halo.fill(Qt::transparent);
        {
            // The painter has to end before blur() works on the image's pixels, hence the inner
            // scope.
            QPainter haloPainter(&halo);
            haloPainter.setRenderHint(QPainter::TextAntialiasing);
            drawCells(haloPainter, m_strokeColor, origin);
        }
        // The image is in device pixels, so the radius is scaled too: a width of 2 at ratio 2
        // blurs by 4.
        blur(halo, m_strokeWidth * ratio);
        painter->drawImage(QRectF(0, 0, width(), height()), halo);
    }
    if (m_fillColor.alpha() > 0)
        drawCells(*painter, m_fillColor, origin);
}
