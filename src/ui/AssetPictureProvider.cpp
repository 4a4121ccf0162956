/*
 * Answers QML image requests whose id is a fill name, a slash and a file name; a refused id or
 * absent file gives a null image.
 */
#include "ui/AssetPictureProvider.h"

#include "ui/AssetPictures.h"
#include "ui/ImageResource.h"

#include <QFile>

using namespace Qt::StringLiterals;

AssetPictureProvider::AssetPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage AssetPictureProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString fillName = id.section(u'/', 0, 0);
    // Keeps everything after the first slash, so "f/a/b.png" leaves "a/b.png", which the slash
    // check below refuses.
    const QString file = id.section(u'/', 1);
    const std::optional<AssetPictures::Fill> fill = AssetPictures::fillNamed(fillName);
    // Only a file of the picture folder itself.
    if (!fill || file.isEmpty() || file.contains(u'/') || file.startsWith(u'.'))
        return {};
    const QString path = ImageResource::folder + u'/' + file;
    if (!QFile::exists(path))
        return {};
    // Decoding here happens only when take() has no picture to give.
    QImage image = AssetPictures::take(path, requestedSize, *fill, size);
    if (image.isNull())
        image = AssetPictures::decode(path, requestedSize, *fill, size);
    return image;
}
