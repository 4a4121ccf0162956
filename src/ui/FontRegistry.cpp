/*
 * Loads the font files found in one resource folder into Qt's font database and collects their
 * family names.
 */
#include "ui/FontRegistry.h"

#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "velmo.fonts")

QStringList FontRegistry::registerBundledFonts()
{
    QStringList families;
    const QDir folder(QStringLiteral(":/Velmo/resources/fonts"));
    // Sorted by name, so the families come back in a stable order.
    const QStringList files = folder.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        qCWarning(lcFonts) << "no bundled fonts found in" << folder.path();
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        // One unreadable file does not keep the others from being registered.
        if (id < 0) {
            qCWarning(lcFonts) << "cannot register" << file;
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            // Files of several weights can share a family, which is listed once.
            if (!families.contains(family))
                families.append(family);
        }
    }
    return families;
}
