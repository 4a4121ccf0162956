#include "platform/paths/DataDirectory.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
constexpr QFileDevice::Permissions ownerOnly
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// One file to its new place. Renaming is atomic; across file systems the copy is
// made under a temporary name and renamed into place before the old file goes, so
// an interruption leaves a whole file in at least one of the two places.
bool moveFile(const QString &from, const QString &to, QString *error)
{
    if (QFileInfo::exists(to)) {
        // Finished before an interruption; the old copy is the spare.
        if (!QFile::remove(from)) {
            *error = u"cannot remove %1 after moving it"_s.arg(from);
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
        *error = u"cannot create the folder of %1"_s.arg(to);
        return false;
    }
    if (QFile::rename(from, to))
        return true;
    QTemporaryFile copy(to + u".moving-XXXXXX"_s);
    QFile source(from);
    if (!copy.open() || !source.open(QIODevice::ReadOnly)) {
        *error = u"cannot copy %1 to %2"_s.arg(from, to);
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) {
            *error = u"cannot copy %1 to %2: %3"_s.arg(from, to, copy.errorString());
            return false;
        }
    }
    if (!copy.flush() || !copy.rename(to)) {
        *error = u"cannot put %1 in place: %2"_s.arg(to, copy.errorString());
        return false;
    }
    copy.setAutoRemove(false);
    source.close();
    if (!QFile::remove(from)) {
        *error = u"cannot remove %1 after moving it"_s.arg(from);
        return false;
    }
    return true;
}
} // namespace

DataDirectory::DataDirectory(QString root, QString cacheRoot)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
    , m_cacheRoot(
          cacheRoot.isEmpty() ? m_root + u"/cache"_s : QDir::cleanPath(QDir(cacheRoot).absolutePath()))
{
}

QString DataDirectory::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString DataDirectory::defaultCacheRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

void DataDirectory::restrictNewFilesToOwner()
{
    ::umask(077);
}

bool DataDirectory::ensure(QString *error) const
{
    for (const QString &folder : { m_root, m_cacheRoot, documents(), imageCache(), outbox() }) {
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            if (error)
                *error = QStringLiteral("cannot create the folder %1").arg(folder);
            return false;
        }
        if (!QFile::setPermissions(folder, ownerOnly)) {
            if (error)
                *error = QStringLiteral("cannot restrict the folder %1 to its owner").arg(folder);
            return false;
        }
    }
    // A file that cannot move yet stays in the data folder and is tried again at
    // the next start; Velmo runs meanwhile, it only fetches that file again.
    moveFolder(legacyDocuments(), documents());
    moveFolder(legacyImageCache(), imageCache());
    return true;
}

bool DataDirectory::moveFolder(const QString &from, const QString &to, QString *error)
{
    const QDir source(from);
    if (!source.exists())
        return true;
    QString firstError;
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QString why;
        if (!moveFile(path, QDir(to).filePath(source.relativeFilePath(path)), &why) && firstError.isEmpty())
            firstError = why;
    }
    if (!firstError.isEmpty()) {
        if (error)
            *error = firstError;
        return false;
    }
    // Emptied: the folders go, deepest first.
    QDir(from).removeRecursively();
    return true;
}

QString DataDirectory::documents() const
{
    return m_cacheRoot + QStringLiteral("/audio");
}

QString DataDirectory::imageCache() const
{
    return m_cacheRoot + QStringLiteral("/images");
}

QString DataDirectory::legacyDocuments() const
{
    return m_root + QStringLiteral("/documents");
}

QString DataDirectory::legacyImageCache() const
{
    return m_root + QStringLiteral("/image-cache");
}

QString DataDirectory::outbox() const
{
    return m_root + QStringLiteral("/outbox");
}

QString DataDirectory::storeFile() const
{
    return m_root + QStringLiteral("/Velmo.sqlite");
}

QString DataDirectory::preferencesFile() const
{
    return m_root + QStringLiteral("/preferences.ini");
}
