#include "ui/BundledPictureReader.h"

#include <QFileInfo>

BundledPictureReader::BundledPictureReader(const QString &path)
    : QImageReader(path)
{
    // A name without an ending is left to the reader's own search.
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty())
        return;
    setFormat(suffix);
    setAutoDetectImageFormat(false);
}
