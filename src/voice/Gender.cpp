#include "voice/Gender.h"

QString rawValue(Gender gender)
{
    switch (gender) {
    case Gender::male:
        return QStringLiteral("Male");
    case Gender::female:
        return QStringLiteral("Female");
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
