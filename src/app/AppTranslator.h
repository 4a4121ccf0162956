#pragma once

#include <QLocale>
#include <QTranslator>

// Velmo's texts in the listener's language. English is the source language and
// needs no translation; other languages load theirs from the resources.
class AppTranslator {
public:
    // Loads into `translator` the translation for the first of `locale`'s languages
    // Velmo has, and installs it on the application; false (nothing installed) when
    // there is none, as for English.
    static bool install(QTranslator &translator, const QLocale &locale = QLocale());
};
