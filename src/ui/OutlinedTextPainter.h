#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>

// Paints OutlinedText: one cell per character (grapheme) side by side with no
// kerning between cells; in each cell the character in the stroke colour, blurred
// with the stroke width as radius, under the same character in the fill colour.
// The halo spreads past the cells, so the item is larger than its text by
// `margin` on every side; OutlinedText places it.
class OutlinedTextPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY appearanceChanged)
    // A text wider than this is drawn smaller to fit it; 0 for no limit.
    Q_PROPERTY(qreal maximumWidth READ maximumWidth WRITE setMaximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY layoutChanged)
    Q_PROPERTY(int cellCount READ cellCount NOTIFY layoutChanged)

public:
    explicit OutlinedTextPainter(QQuickItem *parent = nullptr);

    // The characters as the reader sees them: a flag or an accented letter made of
    // several code points is one cell.
    [[nodiscard]] static QStringList characters(const QString &text);
    // A Gaussian blur of standard deviation `radius` pixels (three box passes).
    static void blur(QImage &image, qreal radius);

    [[nodiscard]] const QString &text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] const QFont &font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] const QColor &strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    [[nodiscard]] qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    [[nodiscard]] const QColor &fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    [[nodiscard]] qreal maximumWidth() const { return m_maximumWidth; }
    void setMaximumWidth(qreal width);

    [[nodiscard]] qreal contentWidth() const { return m_contentWidth; }
    [[nodiscard]] qreal contentHeight() const { return m_contentHeight; }
    [[nodiscard]] qreal margin() const;
    [[nodiscard]] int cellCount() const { return int(m_cells.size()); }

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void appearanceChanged();
    void strokeWidthChanged();
    void maximumWidthChanged();
    void layoutChanged();

private:
    struct Cell {
        QString character;
        qreal x = 0;
    };

    void relayout();
    void drawCells(QPainter &painter, const QColor &color, QPointF origin) const;

    QString m_text;
    QFont m_font;
    // m_font, made smaller when the text is wider than m_maximumWidth.
    QFont m_drawnFont;
    QColor m_strokeColor = Qt::white;
    qreal m_strokeWidth = 1;
    QColor m_fillColor = Qt::transparent;
    qreal m_maximumWidth = 0;
    QList<Cell> m_cells;
    qreal m_contentWidth = 0;
    qreal m_contentHeight = 0;
    qreal m_ascent = 0;
};
