#pragma once

#include <QImage>
#include <QQuickPaintedItem>

// Shows a picture held in memory (the rendered streak picture), fitted into the
// item with its aspect ratio kept:
//     RenderedImage { image: shareSheet.item.image }
class RenderedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage; anything else (undefined while there is no picture) shows nothing.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit RenderedImage(QQuickItem *parent = nullptr);

    [[nodiscard]] const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] QVariant imageValue() const { return m_image; }
    void setImageValue(const QVariant &image) { setImage(image.value<QImage>()); }
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
