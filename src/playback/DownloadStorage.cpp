#include "playback/DownloadStorage.h"

#include "playback/AudioCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>

namespace {

qint64 folderSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        total += files.fileInfo().size();
    }
    return total;
}

} // namespace

DownloadStorage::DownloadStorage(AudioCache &audio, QString imageCacheFolder, QObject *parent)
    : QObject(parent)
    , m_audio(audio)
    , m_imageCacheFolder(std::move(imageCacheFolder))
{
    connect(&m_audio, &AudioCache::usageChanged, this, &DownloadStorage::refresh);
    refresh();
}

QString DownloadStorage::usedText() const
{
    // Decimal units, as file managers show them ("12.3 MB").
    return QLocale(QLocale::English).formattedDataSize(m_usedBytes, 1, QLocale::DataSizeSIFormat);
}

void DownloadStorage::refresh()
{
    const qint64 used = m_audio.usedBytes() + folderSize(m_imageCacheFolder);
    if (used == m_usedBytes)
        return;
    m_usedBytes = used;
    emit usedBytesChanged();
}

void DownloadStorage::clear()
{
    // The pictures' disk cache finds a removed file missing and fetches it again.
    QDirIterator files(
        m_imageCacheFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::remove(files.next());
    // The recordings last: the size shown changes once, to what is left.
    m_audio.clear();
    refresh();
}
