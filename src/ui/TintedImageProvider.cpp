/*
 * Serves pictures recoloured on request: id() packs name and colour into one string, and
 * requestImage() takes it apart again, so both must change together.
 */
#include "ui/TintedImageProvider.h"

#include "ui/BundledPictureReader.h"
#include "ui/ImageResource.h"

#include <QPainter>

TintedImageProvider::TintedImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString TintedImageProvider::id(const QString &name, const QColor &color)
{
    // Without the '#', which would start a URL fragment.
    return name + u'/' + color.name(QColor::HexArgb).mid(1);
}

QImage TintedImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The last slash separates the colour, so a name may itself contain slashes. Without one,
    // left(-1) and mid(0) both yield the whole id, harmless until the check below.
    const qsizetype slash = id.lastIndexOf(u'/');
    const QString path = ImageResource::filePath(id.left(slash));
    const QColor color = QColor::fromString(u'#' + id.mid(slash + 1));
    if (slash < 0 || path.isEmpty() || !color.isValid())
        return {};

    BundledPictureReader reader(path);
    // A side not asked for is unbounded: a 100 x 50 picture requested 40 wide is read at 40 x 20.
    const QSize natural = reader.size();
    if (requestedSize.isValid() && !requestedSize.isEmpty() && natural.isValid())
        reader.setScaledSize(natural.scaled(requestedSize, Qt::KeepAspectRatio));
    else if (requestedSize.width() > 0 && natural.isValid())
        reader.setScaledSize(natural.scaled(requestedSize.width(), INT_MAX, Qt::KeepAspectRatio));
    else if (requestedSize.height() > 0 && natural.isValid())
        reader.setScaledSize(natural.scaled(INT_MAX, requestedSize.height(), Qt::KeepAspectRatio));
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};

    QPainter painter(&image);
    // SourceIn multiplies the fill by the alpha already there: a half-transparent pixel under
    // opaque red becomes half-transparent red.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    if (size)
        *size = image.size();
    return image;
}
