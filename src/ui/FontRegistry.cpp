#include "ui/FontRegistry.h"

#include "ui/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "velmo.fonts")

QStringList FontRegistry::registerBundledFonts()
{
    QStringList families;
    const QDir folder(QStringLiteral(":/Velmo/resources/fonts"));
    const QStringList files = folder.entryList({ QStringLiteral("*.ttf") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        qCWarning(lcFonts) << "no bundled fonts found in" << folder.path();
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id < 0) {
            qCWarning(lcFonts) << "cannot register" << file;
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    // Velmo's face is the default too: a text without a style of its own looks
    // like the rest, and no system face is set up for it at launch.
    if (families.contains(Fonts::lexendFamily)) {
        // At the desktop's size, and unhinted like every style.
        QFont font = QGuiApplication::font();
        font.setFamilies({ Fonts::lexendFamily });
        font.setHintingPreference(QFont::PreferNoHinting);
        QGuiApplication::setFont(font);
    }
    return families;
}
