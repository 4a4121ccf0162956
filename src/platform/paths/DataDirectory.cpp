#include "platform/paths/DataDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {
constexpr QFileDevice::Permissions ownerOnly
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
}

DataDirectory::DataDirectory(QString root)
    : m_root(QDir::cleanPath(QDir(root).absolutePath()))
{
}

QString DataDirectory::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void DataDirectory::restrictNewFilesToOwner()
{
    ::umask(077);
}

bool DataDirectory::ensure(QString *error) const
{
    for (const QString &folder : { m_root, documents(), imageCache(), outbox() }) {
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
    return true;
}

QString DataDirectory::documents() const
{
    return m_root + QStringLiteral("/documents");
}

QString DataDirectory::imageCache() const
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
