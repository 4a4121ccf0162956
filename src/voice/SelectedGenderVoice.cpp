/*
 * Passes the narrator voice between callers and AppSettings as text, keeping no copy, so
 * short-lived instances made over the same settings agree.
 */
#include "voice/SelectedGenderVoice.h"

#include "preferences/AppSettings.h"

SelectedGenderVoice::SelectedGenderVoice(AppSettings &settings)
    : m_settings(settings)
{
}

QString SelectedGenderVoice::value() const
{
    return m_settings.selectedGenderVoice();
}

void SelectedGenderVoice::store(Gender gender)
{
    m_settings.setSelectedGenderVoice(rawValue(gender));
}

Gender SelectedGenderVoice::narratorGender(const QString &value)
{
    // A stored "FEMALE" gives female here but male in highlightedGender().
    return value.toLower() == rawValue(Gender::female).toLower() ? Gender::female : Gender::male;
}

Gender SelectedGenderVoice::highlightedGender(const QString &value)
{
    return value == rawValue(Gender::female) ? Gender::female : Gender::male;
}
