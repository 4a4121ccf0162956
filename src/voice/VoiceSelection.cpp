/*
 * Holds a voice screen's highlighted voice and turns taps into sample playback.
 * setupPreviewSession() and loadVoiceSamples() prepare the audio through the backend,
 * selectVoice() then drives the two players, and showStoredVoice() and saveSelectedVoice() copy
 * the highlight from and to the settings. Selecting needs no loaded samples and stores nothing, so
 * a screen has to save explicitly.
 */
#include "voice/VoiceSelection.h"

#include "platform/console/Console.h"
#include "preferences/AppSettings.h"
#include "voice/SamplePlayerBackend.h"
#include "voice/SelectedGenderVoice.h"

#include <QDir>
#include <QFile>
#include <QQmlInfo>

VoiceSelection::VoiceSelection(QObject *parent)
    : QObject(parent)
{
}

VoiceSelection::VoiceSelection(
    AppSettings &settings, SamplePlayerBackend &backend, Screen screen, QObject *parent)
    : QObject(parent)
    , m_settings(&settings)
    , m_backend(&backend)
    , m_screen(screen)
{
}

VoiceSelection::~VoiceSelection() = default;

void VoiceSelection::componentComplete()
{
    // Checked here because QML has assigned the initial property values by now. The warnings stop
    // nothing: the methods below skip the work whose pointer is null.
    if (!m_settings)
        qmlWarning(this) << "VoiceSelection needs the application's settings (App.settings)";
    if (!m_backend)
        qmlWarning(this) << "VoiceSelection needs an audio backend (App.samplePlayerBackend)";
}

void VoiceSelection::setSettings(AppSettings *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    emit settingsChanged();
}

void VoiceSelection::setBackend(SamplePlayerBackend *backend)
{
    if (m_backend == backend)
        return;
    // Players made by the old backend go before the pointer changes; loadVoiceSamples() must run
    // again before the new backend can preview anything.
    m_malePlayer.reset();
    m_femalePlayer.reset();
    m_backend = backend;
    emit backendChanged();
}

void VoiceSelection::setScreen(Screen screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

QString VoiceSelection::sessionMessage(Screen screen)
{
    return screen == OnboardingVoiceSelection ? QStringLiteral("Audio session setup failed: ")
                                              : QStringLiteral("Failed to set up audio session: ");
}

void VoiceSelection::setSelectedGender(std::optional<Gender> gender)
{
    // Two empty optionals compare equal, so clearing an empty selection emits nothing.
    if (m_selectedGender == gender)
        return;
    m_selectedGender = gender;
    emit selectedGenderChanged();
}

QString VoiceSelection::selectedGenderText() const
{
    return m_selectedGender ? rawValue(*m_selectedGender) : QString();
}

void VoiceSelection::setSelectedGenderText(const QString &text)
{
    // An unknown text clears the highlight here, whereas selectVoice() given the same text leaves
    // it alone.
    setSelectedGender(genderFromRawValue(text));
}

QStringList VoiceSelection::genders()
{
    QStringList raw;
    for (const Gender gender : allGenders)
        raw.append(rawValue(gender));
    return raw;
}

SamplePlayer *VoiceSelection::player(Gender gender) const
{
    return gender == Gender::male ? m_malePlayer.get() : m_femalePlayer.get();
}

void VoiceSelection::setupPreviewSession()
{
    if (!m_backend)
        return;
    QString error;
    if (!m_backend->activatePlaybackSession(&error))
        Console::line(sessionMessage(m_screen) + error);
}

void VoiceSelection::loadVoiceSamples()
{
    if (!m_backend)
        return;
    const QDir directory(m_sampleDirectory);
    const QString male = directory.filePath(QStringLiteral("male.mp3"));
    const QString female = directory.filePath(QStringLiteral("female.mp3"));
    // Both files must exist before either is loaded: with one missing, the current players stay as
    // they are and nothing is logged.
    if (!QFile::exists(male) || !QFile::exists(female))
        return;

    QString error;
    auto malePlayer = m_backend->createPlayer(male, &error);
    if (!malePlayer) {
        Console::line(QStringLiteral("Error loading audio files: ") + error);
        return;
    }
    m_malePlayer = std::move(malePlayer);
    auto femalePlayer = m_backend->createPlayer(female, &error);
    if (!femalePlayer) {
        Console::line(QStringLiteral("Error loading audio files: ") + error);
        return;
    }
    m_femalePlayer = std::move(femalePlayer);
}

void VoiceSelection::selectVoice(Gender gender)
{
    setSelectedGender(gender);
    SamplePlayer *chosen = player(gender);
    SamplePlayer *other = player(gender == Gender::male ? Gender::female : Gender::male);
    if (other) {
        other->stop();
        other->setPosition(0);
    }
    if (!chosen)
        return;
    // Three taps on "Male" while its sample lasts play it, pause it, then play it from 0 again: a
    // paused player is not playing, so it never resumes midway.
    if (chosen->isPlaying()) {
        chosen->pause();
    } else {
        chosen->setPosition(0);
        chosen->play();
    }
}

void VoiceSelection::selectVoice(const QString &text)
{
    if (const auto gender = genderFromRawValue(text))
        selectVoice(*gender);
}

void VoiceSelection::showStoredVoice()
{
    // With nothing stored this highlights male, so a later saveSelectedVoice() writes "Male" even
    // if the listener tapped nothing.
    if (m_settings)
        setSelectedGender(SelectedGenderVoice(*m_settings).highlightedGender());
}

void VoiceSelection::saveSelectedVoice()
{
    if (m_settings && m_selectedGender)
        SelectedGenderVoice(*m_settings).store(*m_selectedGender);
}
