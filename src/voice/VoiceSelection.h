#pragma once

#include "preferences/AppSettings.h"
#include "voice/Gender.h"
#include "voice/SamplePlayer.h"
#include "voice/SamplePlayerBackend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <memory>
#include <optional>

// The state of one voice screen: the highlighted voice and the screen's own pair
// of sample players, which let the listener hear both narrators before choosing.
// Each screen makes its own; leaving the screen releases the players and so
// stops a sample that still plays. In QML the voices are their raw values
// ("Male", "Female"; "" for none); the screen hands it the application's settings
// and audio backend (`App.settings`, `App.samplePlayerBackend`): without them it is
// an error, not a selection that forgets or plays through a backend of its own.
class VoiceSelection : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(AppSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged REQUIRED)
    Q_PROPERTY(SamplePlayerBackend *backend READ backend WRITE setBackend NOTIFY backendChanged REQUIRED)
    Q_PROPERTY(Screen screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QString selectedGender READ selectedGenderText WRITE setSelectedGenderText NOTIFY
            selectedGenderChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectedGenderChanged)
    Q_PROPERTY(QStringList genders READ genders CONSTANT)

public:
    // The screens differ only in the message of a failed session set-up.
    enum Screen { OnboardingVoiceSelection, AccountScreen, NarratorVoiceSheet };
    Q_ENUM(Screen)

    // Where the application's resources keep the samples "male.mp3" and "female.mp3".
    static constexpr QStringView defaultSampleDirectory = u":/Velmo/resources/voice";

    // For QML, which sets the settings and the backend.
    explicit VoiceSelection(QObject *parent = nullptr);
    VoiceSelection(
        AppSettings &settings, SamplePlayerBackend &backend, Screen screen, QObject *parent = nullptr);
    ~VoiceSelection() override;

    [[nodiscard]] AppSettings *settings() const { return m_settings; }
    void setSettings(AppSettings *settings);
    [[nodiscard]] SamplePlayerBackend *backend() const { return m_backend; }
    // Before any sample is loaded: the players belong to the backend they came from.
    void setBackend(SamplePlayerBackend *backend);

    [[nodiscard]] Screen screen() const { return m_screen; }
    void setScreen(Screen screen);
    [[nodiscard]] static QString sessionMessage(Screen screen);

    [[nodiscard]] std::optional<Gender> selectedGender() const { return m_selectedGender; }
    void setSelectedGender(std::optional<Gender> gender);
    [[nodiscard]] QString selectedGenderText() const;
    void setSelectedGenderText(const QString &rawValue);
    [[nodiscard]] bool hasSelection() const { return m_selectedGender.has_value(); }
    [[nodiscard]] static QStringList genders();

    [[nodiscard]] QString sampleDirectory() const { return m_sampleDirectory; }
    void setSampleDirectory(const QString &directory) { m_sampleDirectory = directory; }
    // Absent until loadVoiceSamples() made them.
    [[nodiscard]] SamplePlayer *player(Gender gender) const;
    [[nodiscard]] SamplePlayer *malePlayer() const { return m_malePlayer.get(); }
    [[nodiscard]] SamplePlayer *femalePlayer() const { return m_femalePlayer.get(); }

    // The application's audio session for playback; a failure is reported with
    // the screen's message and changes nothing else.
    Q_INVOKABLE void setupPreviewSession();
    // The male player, then the female one, when both samples are among the
    // resources. A failure keeps the player made before it.
    Q_INVOKABLE void loadVoiceSamples();
    // Highlights `gender` and previews it: the other sample stops and rewinds; a
    // playing sample pauses, any other restarts from its beginning.
    void selectVoice(Gender gender);
    // For QML; an unknown raw value changes nothing.
    Q_INVOKABLE void selectVoice(const QString &rawValue);

    // Highlights the stored voice: female only for exactly "Female", otherwise male.
    Q_INVOKABLE void showStoredVoice();
    // Stores the highlighted voice, when there is one.
    Q_INVOKABLE void saveSelectedVoice();

    void classBegin() override { }
    void componentComplete() override;

signals:
    void settingsChanged();
    void backendChanged();
    void screenChanged();
    void selectedGenderChanged();

private:
    AppSettings *m_settings = nullptr;
    SamplePlayerBackend *m_backend = nullptr;
    Screen m_screen = NarratorVoiceSheet;
    QString m_sampleDirectory = defaultSampleDirectory.toString();
    std::optional<Gender> m_selectedGender;
    std::unique_ptr<SamplePlayer> m_malePlayer;
    std::unique_ptr<SamplePlayer> m_femalePlayer;
};
