/*
 * Maps a file name to a Content-Type without opening the file: only the part after the last dot
 * counts, so "a.b.OGG" gives audio/ogg, and unknown suffixes give application/octet-stream.
 */
#include "MediaType.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

std::string MediaType::forFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"mp3")
        return "audio/mpeg";
    if (suffix == u"ogg")
        return "audio/ogg";
    if (suffix == u"wav")
        return "audio/wav";
    if (suffix == u"png")
        return "image/png";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "image/jpeg";
    if (suffix == u"svg")
        return "image/svg+xml";
    return "application/octet-stream";
}
