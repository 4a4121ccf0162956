/*
 * Checks a typed name after trimming it: " Ann " gives "Ann", while "--" or nothing but spaces
 * gives an empty string.
 */
#include "onboarding/AccountName.h"

#include <algorithm>

QString AccountName::accepted(const QString &text)
{
    const QString trimmed = text.trimmed();
    const bool hasLetterOrDigit = std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
    });
    return hasLetterOrDigit ? trimmed : QString();
}
