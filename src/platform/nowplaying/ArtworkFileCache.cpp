/*
 * Writes the current artwork to a PNG file and gives its URL. m_image and m_url change together
 * and only after the file is in place, so a failed write leaves the last good pair and the next
 * call tries again. Older files are removed last, once the new one can be read.
 */
#include "platform/nowplaying/ArtworkFileCache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcNowPlaying)

using namespace Qt::StringLiterals;

namespace {
constexpr auto filePrefix = "nowplaying-artwork-"_L1;
constexpr auto fileSuffix = ".png"_L1;
} // namespace

ArtworkFileCache::ArtworkFileCache(QString folder)
    : m_folder(std::move(folder))
{
}

QString ArtworkFileCache::urlFor(const std::optional<QImage> &image)
{
    if (!image || image->isNull() || m_folder.isEmpty()) {
        // A set m_url means this object wrote a file; without one the folder is not searched on
        // every update.
        if (!m_url.isEmpty())
            removeFilesExcept({});
        m_image = {};
        m_url.clear();
        return {};
    }
    // Equal images usually share their data, which makes this comparison cheap.
    if (!m_url.isEmpty() && *image == m_image)
        return m_url;

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "PNG")) {
        qCDebug(lcNowPlaying) << "Could not encode the now-playing artwork";
        return {};
    }
    // A new name per image: clients cache artwork by URL.
    const QString name = QString(filePrefix)
        + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex().left(16))
        + fileSuffix;
    const QString path = QDir(m_folder).filePath(name);
    // QSaveFile puts the file under its name only in commit(), so no client reads half an image.
    QSaveFile file(path);
    if (!QDir().mkpath(m_folder) || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size()
        || !file.commit()) {
        qCDebug(lcNowPlaying) << "Could not write the now-playing artwork to" << path << file.errorString();
        return {};
    }
    removeFilesExcept(name);
    m_image = *image;
    m_url = QUrl::fromLocalFile(path).toString();
    return m_url;
}

// The folder must not be empty here: QDir would take that as the current directory.
void ArtworkFileCache::removeFilesExcept(const QString &keep) const
{
    QDir folder(m_folder);
    const QStringList names = folder.entryList({ QString(filePrefix) + u'*' + fileSuffix }, QDir::Files);
    for (const QString &name : names) {
        if (name != keep)
            folder.remove(name);
    }
}
