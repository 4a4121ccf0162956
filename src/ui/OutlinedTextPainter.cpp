/*
 * Lays text out as separate cells and paints them over a blurred copy of themselves. A new text,
 * font or maximum width goes through relayout(), which picks the drawn font, places the cells and
 * stores the sizes that QML reads. Colours and the stroke width leave the cells alone and only ask
 * for a repaint. paint() works from what relayout() stored last: it draws the cells into an image,
 * blurs that, and draws the fill on top.
 */
#include "ui/OutlinedTextPainter.h"

#include "platform/images/BoxBlur.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

OutlinedTextPainter::OutlinedTextPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Gives the drawn font and the metrics their values before a property is set.
    relayout();
}

QStringList OutlinedTextPainter::characters(const QString &text)
{
    QStringList cells;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Each boundary ends the cell begun at the one before; an empty text gives no cells.
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            cells.append(text.mid(start, end - start));
        start = end;
    }
    return cells;
}

// Works in place; a null image or a radius of 0 or less is left as it is. Radius 2 gives an ideal
// width of 4.12, so the boxes are 3 and 5 wide, and the formula's 1.5 rounds to two passes of 3
// and one of 5.
void OutlinedTextPainter::blur(QImage &image, qreal radius)
{
    if (radius <= 0 || image.isNull())
        return;
    // Premultiplied channels can be averaged one by one without the colour of transparent pixels
    // bleeding in.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes of these widths approach a Gaussian of this deviation.
    const qreal ideal = std::sqrt(12 * radius * radius / 3 + 1);
    // Widths stay odd so that a box has a centre pixel and (box - 1) / 2 is exact.
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const int lowerPasses
        = int(std::round((12 * radius * radius - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4)));
    for (int pass = 0; pass < 3; ++pass) {
        const int box = pass < lowerPasses ? lower : upper;
        boxBlurPass(image, (box - 1) / 2, true);
        boxBlurPass(image, (box - 1) / 2, false);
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
    // The margin follows the stroke width, though the cells do not move.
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

void OutlinedTextPainter::setMaximumWidth(qreal width)
{
    if (qFuzzyCompare(m_maximumWidth, width))
        return;
    m_maximumWidth = width;
    emit maximumWidthChanged();
    relayout();
}

// Rounded up to whole units: a stroke width of 1.5 gives 5. A negative width counts as 0.
qreal OutlinedTextPainter::margin() const
{
    // Three deviations hold all of the halo that shows.
    return std::ceil(3 * std::max(m_strokeWidth, qreal(0)));
}

void OutlinedTextPainter::relayout()
{
    // Starts from the requested font each time, so a shorter text or a wider limit brings the full
    // size back.
    m_drawnFont = m_font;
    const QStringList cells = characters(m_text);
    const auto advanceOf = [&cells](const QFontMetricsF &metrics) {
        qreal width = 0;
        for (const QString &character : cells)
            width += metrics.horizontalAdvance(character);
        return width;
    };
    const qreal naturalWidth = advanceOf(QFontMetricsF(m_font));
    if (m_maximumWidth > 0 && naturalWidth > m_maximumWidth) {
        // Sizes do not scale the advances exactly: shrink until the cells fit.
        qreal factor = m_maximumWidth / naturalWidth;
        // The factor applies to the requested size, not to the last attempt. With a limit of 100
        // and a natural width of 200, a 20 pixel font is tried at 10; if that measures 105, the
        // factor drops to 0.476 and the next try is 9. After four attempts the last size stays.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // A font whose size was set in points reports a pixel size of -1.
            if (m_font.pixelSize() > 0)
                m_drawnFont.setPixelSize(std::max(1, int(std::floor(m_font.pixelSize() * factor))));
            else
                m_drawnFont.setPointSizeF(std::max(1.0, m_font.pointSizeF() * factor));
            const qreal fitted = advanceOf(QFontMetricsF(m_drawnFont));
            if (fitted <= m_maximumWidth)
                break;
            factor *= m_maximumWidth / fitted;
        }
    }
    const QFontMetricsF metrics(m_drawnFont);
    m_cells.clear();
    qreal x = 0;
    for (const QString &character : cells) {
        m_cells.append({ character, x });
        x += metrics.horizontalAdvance(character);
    }
    m_contentWidth = x;
    // An empty text takes no height, although its font has one.
    m_contentHeight = m_cells.isEmpty() ? 0 : metrics.height();
    m_ascent = metrics.ascent();
    // Signalled after all the values are stored, so that bindings read the new layout.
    emit layoutChanged();
    update();
}

void OutlinedTextPainter::drawCells(QPainter &painter, const QColor &color, QPointF origin) const
{
    painter.setFont(m_drawnFont);
    painter.setPen(color);
    // drawText() takes the baseline's position, hence the ascent added to the cell's top.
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
        // The halo is made in device pixels to stay sharp, while its ratio lets it be drawn in
        // item units.
        QImage halo((QSizeF(width(), height()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        halo.setDevicePixelRatio(ratio);
        halo.fill(Qt::transparent);
        {
            // This painter must end before blur() works on the image's pixels.
            QPainter haloPainter(&halo);
            haloPainter.setRenderHint(QPainter::TextAntialiasing);
            drawCells(haloPainter, m_strokeColor, origin);
        }
        // blur() counts raw pixels: a stroke width of 2 at ratio 1.5 is a radius of 3.
        blur(halo, m_strokeWidth * ratio);
        painter->drawImage(QRectF(0, 0, width(), height()), halo);
    }
    if (m_fillColor.alpha() > 0)
        drawCells(*painter, m_fillColor, origin);
}
