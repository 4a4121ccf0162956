#include "app/AppTranslator.h"

#include <QCoreApplication>

bool AppTranslator::install(QTranslator &translator, const QLocale &locale)
{
    // :/i18n/velmo_<language>.qm, tried for each of the locale's UI languages.
    if (!translator.load(locale, QStringLiteral("velmo"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
