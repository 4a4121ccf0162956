#include "voice/SelectedGenderVoice.h"

#include "platform/prefs/Preferences.h"

SelectedGenderVoice::SelectedGenderVoice(Preferences &preferences)
    : m_preferences(preferences)
{
}

QString SelectedGenderVoice::value() const
{
    return m_preferences.string(key.toString());
}

void SelectedGenderVoice::store(Gender gender)
{
    m_preferences.setString(key.toString(), rawValue(gender));
}

Gender SelectedGenderVoice::narratorGender(const QString &value)
{
    return value.toLower() == rawValue(Gender::female).toLower() ? Gender::female : Gender::male;
}

Gender SelectedGenderVoice::highlightedGender(const QString &value)
{
    return value == rawValue(Gender::female) ? Gender::female : Gender::male;
}
