/*
 * Maps voices to their stored texts and back, both ways through rawValue(), so the two directions
 * cannot disagree.
 */
#include "voice/Gender.h"

#include <QCoreApplication>

QString rawValue(Gender gender)
{
    // The voice buttons show these stored texts translated (qsTranslate("Gender", ...)).
    switch (gender) {
    case Gender::male:
        // The macro only marks the text for translation; the English word is returned in every
        // language.
        return QString::fromLatin1(QT_TRANSLATE_NOOP("Gender", "Male"));
    case Gender::female:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("Gender", "Female"));
    }
    Q_UNREACHABLE();
}

std::optional<Gender> genderFromRawValue(const QString &text)
{
    for (const Gender gender : allGenders) {
        if (text == rawValue(gender))
            return gender;
    }
    return std::nullopt;
}
