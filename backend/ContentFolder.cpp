/*
 * Reads a content folder's documents and maps request paths to its media files. The catalogue is
 * read as raw bytes, then filled with a base URL and decoded as a check, in two steps so that a
 * caller can compare the bytes in between. Problems come back as a one-line error in the Document,
 * while mediaFile() answers a refused path with an empty string.
 */
#include "ContentFolder.h"

#include "catalogue/CatalogueDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

ContentFolder::Document failure(const QString &file, const QString &reason)
{
    QString line = file + u": "_s + reason;
    // Error texts may span lines, but the result is logged and sent as a single line.
    line.replace(u'\n', u' ');
    return { {}, line };
}

} // namespace

ContentFolder::ContentFolder(const QString &root)
    : m_root(QDir::cleanPath(root))
{
}

QString ContentFolder::catalogueFile() const
{
    return m_root + u"/catalogue.json"_s;
}

QString ContentFolder::configFile() const
{
    return m_root + u"/config.json"_s;
}

QString ContentFolder::mediaFolder() const
{
    return m_root + u"/media"_s;
}

ContentFolder::Document ContentFolder::catalogue(const QString &baseUrl) const
{
    Document file = catalogueFileBytes();
    if (!file.isValid())
        return file;
    return catalogueFrom(std::move(file.body), baseUrl);
}

ContentFolder::Document ContentFolder::catalogueFileBytes() const
{
    const QString fileName = catalogueFile();
    QFile file(fileName);
    if (QFileInfo(fileName).isDir())
        return failure(fileName, u"is a folder"_s);
    if (!file.open(QIODevice::ReadOnly))
        return failure(fileName, file.errorString());
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > CatalogueDecoder::maximumBodySize)
        return failure(fileName, u"larger than the app accepts"_s);
    return { file.readAll(), {} };
}

ContentFolder::Document ContentFolder::catalogueFrom(QByteArray file, const QString &baseUrl) const
{
    // Replacing comes before decoding so that the check covers the exact bytes a client receives.
    // The parameter is a copy, which leaves the caller's original bytes unchanged for comparison.
    file.replace(baseUrlPlaceholder, baseUrl.toUtf8());
    const DecodeResult decoded = CatalogueDecoder::decode(file);
    if (const auto *error = std::get_if<DecodingError>(&decoded))
        return failure(catalogueFile(), error->toString());
    return { file, {} };
}

ContentFolder::Document ContentFolder::config() const
{
    const QString fileName = configFile();
    if (!QFileInfo::exists(fileName))
        return { QByteArrayLiteral("{}"), {} };
    QFile file(fileName);
    if (QFileInfo(fileName).isDir())
        return failure(fileName, u"is a folder"_s);
    if (!file.open(QIODevice::ReadOnly))
        return failure(fileName, file.errorString());
    const QByteArray body = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return failure(
            fileName, u"not valid JSON: %1 at offset %2"_s.arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        return failure(fileName, u"not a JSON object"_s);
    // The file's own bytes go out, with their formatting; the parsed document served only as a
    // check.
    return { body, {} };
}

QString ContentFolder::mediaFile(QByteArrayView rawPath) const
{
    constexpr QByteArrayView prefix("/media/");
    if (!rawPath.startsWith(prefix))
        return {};
    const QByteArray relative = rawPath.sliced(prefix.size()).toByteArray();

    // Decoding must never produce a separator, a dot segment or a second round
    // of escapes, so those escapes are refused outright.
    const QByteArray lower = relative.toLower();
    for (const char *escape : { "%2e", "%2f", "%5c", "%00", "%25" }) {
        if (lower.contains(escape))
            return {};
    }
    if (relative.contains('\\'))
        return {};

    const QByteArray decoded = QByteArray::fromPercentEncoding(relative);
    if (decoded.contains('\0') || decoded.contains('\\'))
        return {};
    for (const QByteArray &segment : decoded.split('/')) {
        // Empty segments cover the bare /media/ as well as a doubled or trailing slash.
        if (segment.isEmpty() || segment == "." || segment == "..")
            return {};
    }
    const QString name = QString::fromUtf8(decoded);
    // Invalid bytes turn into replacement characters, so converting back gives different bytes.
    if (name.toUtf8() != decoded)
        return {}; // not UTF-8: no file name could match it faithfully

    // The canonical path has its symbolic links resolved and is empty when the folder does not
    // exist. Both sides of the comparison below need this form.
    const QString mediaRoot = QFileInfo(mediaFolder()).canonicalFilePath();
    if (mediaRoot.isEmpty())
        return {};
    const QString resolved = QFileInfo(mediaRoot + u'/' + name).canonicalFilePath();
    // A link inside the media folder that leads out of it fails here. The added slash matters:
    // without it /srv/media-old/a.mp3 would count as lying within /srv/media.
    if (resolved.isEmpty() || !resolved.startsWith(mediaRoot + u'/'))
        return {};
    if (!QFileInfo(resolved).isFile())
        return {};
    return resolved;
}
