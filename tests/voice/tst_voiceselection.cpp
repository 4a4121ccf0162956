/*
 * Checks the voice choice below the screens: how a stored voice is read, when a choice is saved,
 * and how tapping a voice plays, pauses and rewinds its sample. Most tests drive a VoiceSelection
 * over a temporary preferences file and a fake backend whose time is moved by hand; a few use the
 * real media backend or create the type from QML. The usual order is sample directory, stored
 * voice, session, samples, taps and then save. Sample files must exist on disk even for the fake,
 * because loading looks for them before it asks for a player.
 */
#include "FakeSamplePlayerBackend.h"
#include "app/AppModels.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "voice/Gender.h"
#include "voice/MediaSamplePlayerBackend.h"
#include "voice/SelectedGenderVoice.h"
#include "voice/VoiceSelection.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Needed by the QML tests at the end: the module is linked statically and its types are registered
// through this import.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

namespace {

// The raw key, so that tests can plant values the model itself would not write, such as "female"
// or "Robot".
const QString key = u"selectedGenderVoice"_s;

QByteArray mp3Header()
{
    // A bare ten-byte ID3v2 header with no sound after it. The literal macro takes the length from
    // the array, so the zero bytes are kept.
    return QByteArrayLiteral("ID3\x04\x00\x00\x00\x00\x00\x00");
}

} // namespace

// init() and cleanup() run around each test and each data row, so a row never sees what an earlier
// one stored or played.
class TestVoiceSelection : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        m_backend = std::make_unique<FakeSamplePlayerBackend>();
        // The samples get a folder of their own inside the temporary one, which has to be created
        // before files can be written to it.
        QVERIFY(QDir().mkpath(samples()));
        for (const QString &name : { u"male.mp3"_s, u"female.mp3"_s })
            writeSample(name, mp3Header());
    }

    // The folder goes last, after the preferences whose file lies in it.
    void cleanup()
    {
        m_backend.reset();
        m_preferences.reset();
        m_dir.reset();
    }

    void rawValuesInButtonOrder()
    {
        // The QML test further down picks Female as genders[1], so it relies on this order.
        QCOMPARE(VoiceSelection::genders(), (QStringList { u"Male"_s, u"Female"_s }));
        QCOMPARE(rawValue(allGenders.front()), u"Male"_s);
        QCOMPARE(rawValue(allGenders.back()), u"Female"_s);
    }

    // Choosing by text takes the exact raw value; other case, padding or an empty text select
    // nothing.
    void rawValuesParseExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected"); // as the model shows it, "" for none
        QTest::newRow("Male") << u"Male"_s << u"Male"_s;
        QTest::newRow("Female") << u"Female"_s << u"Female"_s;
        QTest::newRow("lower case is no raw value") << u"female"_s << u""_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("padded") << u" Male"_s << u""_s;
    }

    void rawValuesParseExactly()
    {
        QFETCH(QString, text);
        VoiceSelection selection(*m_settings, *m_backend, VoiceSelection::OnboardingVoiceSelection);
        selection.setSelectedGenderText(text);
        QTEST(selection.selectedGenderText(), "selected");
        // Ties the two views of the choice together: hasSelection() must be false exactly when the
        // text is empty.
        QCOMPARE(selection.hasSelection(), !selection.selectedGenderText().isEmpty());
    }

    // One stored text has two readings. The highlighted voice needs an exact match, while the
    // narrator's voice ignores case; both fall back to Male. So "FEMALE" is shown as Male but
    // narrated as Female, and "Female " with its space matches neither way and gives Male twice.
    void storedVoiceIsReadTwoWays_data()
    {
        QTest::addColumn<QVariant>("stored"); // invalid: absent
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("narrator");
        QTest::newRow("absent") << QVariant() << u""_s << u"Male"_s << u"Male"_s;
        QTest::newRow("empty") << QVariant(u""_s) << u""_s << u"Male"_s << u"Male"_s;
        QTest::newRow("Male") << QVariant(u"Male"_s) << u"Male"_s << u"Male"_s << u"Male"_s;
        QTest::newRow("Female") << QVariant(u"Female"_s) << u"Female"_s << u"Female"_s << u"Female"_s;
        QTest::newRow("female: screens show male, the player plays female")
            << QVariant(u"female"_s) << u"female"_s << u"Male"_s << u"Female"_s;
        QTest::newRow("FEMALE") << QVariant(u"FEMALE"_s) << u"FEMALE"_s << u"Male"_s << u"Female"_s;
        QTest::newRow("unknown") << QVariant(u"Robot"_s) << u"Robot"_s << u"Male"_s << u"Male"_s;
        QTest::newRow("padded") << QVariant(u"Female "_s) << u"Female "_s << u"Male"_s << u"Male"_s;
    }

    void storedVoiceIsReadTwoWays()
    {
        QFETCH(QVariant, stored);
        // An invalid variant means that the key is not written at all, which is a different case
        // from storing an empty text.
        if (stored.isValid())
            m_preferences->setValue(key, stored);
        const SelectedGenderVoice preference(*m_settings);
        QTEST(preference.value(), "value");
        QTEST(rawValue(preference.highlightedGender()), "highlighted");
        QTEST(rawValue(preference.narratorGender()), "narrator");

        // The sheet and the account screen start from the highlighted voice.
        VoiceSelection selection(*m_settings, *m_backend, VoiceSelection::NarratorVoiceSheet);
        // A new selection is empty even when a voice is stored; the stored one appears only after
        // showStoredVoice().
        QVERIFY(!selection.hasSelection());
        selection.showStoredVoice();
        QTEST(selection.selectedGenderText(), "highlighted");
        // The fallback to Male is for display and must not end up in the file, so an absent key is
        // still absent afterwards.
        QCOMPARE(m_preferences->contains(key), stored.isValid()); // reading writes nothing
    }

    void choiceIsStoredOnlyWhenSaved_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QVariant>("expected");
        // Saving without a choice must not store a default, so the key stays absent.
        QTest::newRow("onboarding: continue without a voice")
            << int(VoiceSelection::OnboardingVoiceSelection) << QVariant() << QStringList {} << true
            << QVariant();
        QTest::newRow("onboarding: continue after Female")
            << int(VoiceSelection::OnboardingVoiceSelection) << QVariant() << QStringList { u"Female"_s }
            << true << QVariant(u"Female"_s);
        QTest::newRow("sheet: closed after choosing another voice")
            << int(VoiceSelection::NarratorVoiceSheet) << QVariant(u"Male"_s) << QStringList { u"Female"_s }
            << false << QVariant(u"Male"_s);
        QTest::newRow("sheet: closed, nothing stored before")
            << int(VoiceSelection::NarratorVoiceSheet) << QVariant() << QStringList { u"Female"_s } << false
            << QVariant();
        // Repeated taps pause and rewind samples, but the last voice tapped is the one saved.
        QTest::newRow("sheet: saved")
            << int(VoiceSelection::NarratorVoiceSheet) << QVariant(u"Male"_s)
            << QStringList { u"Female"_s, u"Male"_s, u"Female"_s } << true << QVariant(u"Female"_s);
        // "female" is highlighted as Male by the exact match, so saving without a tap stores
        // "Male" and the narrator's voice changes with it.
        QTest::newRow("sheet: saved unchanged rewrites lower case")
            << int(VoiceSelection::NarratorVoiceSheet) << QVariant(u"female"_s) << QStringList {} << true
            << QVariant(u"Male"_s);
    }

    void choiceIsStoredOnlyWhenSaved()
    {
        QFETCH(int, screen);
        QFETCH(QVariant, stored);
        QFETCH(QStringList, taps);
        QFETCH(bool, save);
        QFETCH(QVariant, expected);
        if (stored.isValid())
            m_preferences->setValue(key, stored);

        // Held by pointer so that it can be destroyed before the stored value is checked.
        auto selection
            = std::make_unique<VoiceSelection>(*m_settings, *m_backend, VoiceSelection::Screen(screen));
        selection->setSampleDirectory(samples());
        // Onboarding starts with nothing chosen, while the other screens start from the stored
        // voice. Calling this for onboarding would turn the row without a tap into a saved Male.
        if (screen != VoiceSelection::OnboardingVoiceSelection)
            selection->showStoredVoice();
        selection->setupPreviewSession();
        selection->loadVoiceSamples();
        for (const QString &tap : taps)
            selection->selectVoice(tap);
        if (save)
            selection->saveSelectedVoice();
        // Gone before the check, so a write made while closing would show up as well.
        selection.reset();

        // Reads through a second object opened on the same path instead of the one the model wrote
        // to. An absent key reads as an invalid variant, which is what the rows without a value
        // expect.
        const Preferences reread(m_preferences->filePath());
        QCOMPARE(reread.value(key), expected);
    }

    // Each row lists steps and the state of both players after them. The fake sample is 8000 ms
    // long and moves only on "wait" and "end", so the positions are exact.
    void selectVoicePreviewsTheSample_data()
    {
        QTest::addColumn<QStringList>(
            "steps"); // a voice taps it; "wait" lets 3 s pass; "end" plays to the end
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("malePlaying");
        QTest::addColumn<qint64>("malePosition");
        QTest::addColumn<bool>("femalePlaying");
        QTest::addColumn<qint64>("femalePosition");

        QTest::newRow("first tap plays") << QStringList { u"Male"_s, u"wait"_s } << u"Male"_s << true
                                         << qint64(3000) << false << qint64(0);
        // The first wait brings the sample to 3000 and the second tap pauses it, so the second
        // wait adds nothing.
        QTest::newRow("second tap pauses") << QStringList { u"Male"_s, u"wait"_s, u"Male"_s, u"wait"_s }
                                           << u"Male"_s << false << qint64(3000) << false << qint64(0);
        // Pausing keeps 3000, but playing again begins at 0 instead of going on from there.
        QTest::newRow("third tap restarts from 0")
            << QStringList { u"Male"_s, u"wait"_s, u"Male"_s, u"Male"_s } << u"Male"_s << true << qint64(0)
            << false << qint64(0);
        QTest::newRow("other voice stops and rewinds the first")
            << QStringList { u"Male"_s, u"wait"_s, u"Female"_s } << u"Female"_s << false << qint64(0) << true
            << qint64(0);
        // Female is paused at 3000 when Male is tapped. It isn't playing, yet it must still go
        // back to 0; the last wait then moves Male alone.
        QTest::newRow("a paused sample is rewound by the other voice")
            << QStringList { u"Female"_s, u"wait"_s, u"Female"_s, u"Male"_s, u"wait"_s } << u"Male"_s << true
            << qint64(3000) << false << qint64(0);
        // "end" takes the sample to 8000, where it stops by itself. The next tap therefore finds
        // it not playing and starts it from 0 instead of pausing it.
        QTest::newRow("a finished sample starts again")
            << QStringList { u"Female"_s, u"end"_s, u"Female"_s } << u"Female"_s << false << qint64(0) << true
            << qint64(0);
    }

    void selectVoicePreviewsTheSample()
    {
        QFETCH(QStringList, steps);
        VoiceSelection selection(*m_settings, *m_backend, VoiceSelection::AccountScreen);
        selection.setSampleDirectory(samples());
        selection.loadVoiceSamples();
        // Has to hold before the fakes are fetched, since value() gives null for a player that was
        // never made.
        QVERIFY(selection.malePlayer() && selection.femalePlayer());
        // The selection owns the players and the backend only remembers their addresses, so these
        // pointers last as long as the selection does.
        FakeSamplePlayer *male = m_backend->players.value(u"male.mp3"_s);
        FakeSamplePlayer *female = m_backend->players.value(u"female.mp3"_s);
        QCOMPARE(selection.malePlayer(), male);
        QCOMPARE(selection.femalePlayer(), female);

        for (const QString &step : steps) {
            if (step == u"wait" || step == u"end") {
                const qint64 time = step == u"wait" ? 3000 : FakeSamplePlayer::length;
                // Time passes for both players, as it would in reality; the fake ignores it unless
                // it is playing.
                male->advance(time);
                female->advance(time);
            } else {
                selection.selectVoice(step);
            }
        }
        QTEST(selection.selectedGenderText(), "selected");
        QTEST(male->isPlaying(), "malePlaying");
        QTEST(male->position(), "malePosition");
        QTEST(female->isPlaying(), "femalePlaying");
        QTEST(female->position(), "femalePosition");
        QVERIFY(!m_preferences->contains(key)); // previewing stores nothing
    }

    // A missing file and an unreadable one are treated differently. If either file is missing, no
    // player is attempted and nothing is printed. If both exist, male is tried first and the first
    // failure ends the loading with one line: a damaged male sample means female is never tried,
    // while a damaged female sample leaves the male player in place.
    void loadVoiceSamples_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QStringList>("attempted");
        QTest::addColumn<bool>("male");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("both samples")
            << QStringList {} << QStringList {} << QStringList { u"male.mp3"_s, u"female.mp3"_s } << true
            << true << QStringList {};
        QTest::newRow("male sample missing") << QStringList { u"male.mp3"_s } << QStringList {}
                                             << QStringList {} << false << false << QStringList {};
        QTest::newRow("female sample missing") << QStringList { u"female.mp3"_s } << QStringList {}
                                               << QStringList {} << false << false << QStringList {};
        QTest::newRow("female sample unreadable")
            << QStringList {} << QStringList { u"female.mp3"_s }
            << QStringList { u"male.mp3"_s, u"female.mp3"_s } << true << false
            << QStringList { u"Error loading audio files: female.mp3 is damaged"_s };
        QTest::newRow("male sample unreadable")
            << QStringList {} << QStringList { u"male.mp3"_s } << QStringList { u"male.mp3"_s } << false
            << false << QStringList { u"Error loading audio files: male.mp3 is damaged"_s };
    }

    void loadVoiceSamples()
    {
        QFETCH(QStringList, missing);
        QFETCH(QStringList, unreadable);
        for (const QString &name : missing)
            QVERIFY(QFile::remove(QDir(samples()).filePath(name)));
        m_backend->unreadable = QSet<QString>(unreadable.cbegin(), unreadable.cend());

        VoiceSelection selection(*m_settings, *m_backend, VoiceSelection::OnboardingVoiceSelection);
        selection.setSampleDirectory(samples());
        // Has to exist before the load, so that the lines printed by it are caught.
        Console::Capture console;
        selection.loadVoiceSamples();
        QTEST(m_backend->created, "attempted");
        QTEST(selection.malePlayer() != nullptr, "male");
        QTEST(selection.femalePlayer() != nullptr, "female");
        QTEST(console.lines(), "lines");

        // Choosing still works, silently for a voice without a player.
        selection.selectVoice(Gender::female);
        // The choice is kept whether or not there is a sample to play.
        QCOMPARE(selection.selectedGender(), std::optional(Gender::female));
        // In the rows with one player, choosing Female must not start the male sample in its
        // place.
        if (selection.malePlayer())
            QVERIFY(!selection.malePlayer()->isPlaying());
    }

    // Onboarding words the failure in its own way, while the account screen and the narrator sheet
    // share another text. The last row has no error text, which makes the fake report success, so
    // nothing may be printed.
    void previewSessionFailureNamesTheScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("onboarding") << int(VoiceSelection::OnboardingVoiceSelection) << u"device busy"_s
                                    << QStringList { u"Audio session setup failed: device busy"_s };
        QTest::newRow("account screen") << int(VoiceSelection::AccountScreen) << u"device busy"_s
                                        << QStringList { u"Failed to set up audio session: device busy"_s };
        QTest::newRow("narrator sheet") << int(VoiceSelection::NarratorVoiceSheet) << u"device busy"_s
                                        << QStringList { u"Failed to set up audio session: device busy"_s };
        QTest::newRow("success") << int(VoiceSelection::OnboardingVoiceSelection) << QString()
                                 << QStringList {};
    }

    void previewSessionFailureNamesTheScreen()
    {
        QFETCH(int, screen);
        QFETCH(QString, error);
        m_backend->sessionError = error;
        VoiceSelection selection(*m_settings, *m_backend, VoiceSelection::Screen(screen));
        selection.setSampleDirectory(samples());
        Console::Capture console;
        selection.setupPreviewSession();
        // One attempt per call; a failed session is not tried again.
        QCOMPARE(m_backend->sessionActivations, 1);
        QTEST(console.lines(), "lines");

        // The choice and the previews work either way.
        selection.loadVoiceSamples();
        selection.selectVoice(Gender::male);
        // A failed session is reported but doesn't block playing: the sample starts in the failing
        // rows just as in the successful one.
        QVERIFY(selection.malePlayer()->isPlaying());
    }

    // Covers the check on a file's first bytes: a tagged or bare MP3, WAV and Ogg are accepted.
    // The refused rows include near misses, since RIFF also wraps other formats such as AVI, and a
    // single 0xFF is too short for the start of an MP3 frame, whose sync bits run on into the
    // second byte.
    void mediaBackendRefusesWhatIsNotAudio_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("accepted");
        QTest::newRow("MP3 with a tag") << mp3Header() << true;
        QTest::newRow("MP3 frame") << QByteArrayLiteral("\xFF\xFB\x90\x64\x00") << true;
        QTest::newRow("WAV") << QByteArrayLiteral("RIFF\x24\x00\x00\x00WAVEfmt ") << true;
        QTest::newRow("Ogg") << QByteArrayLiteral("OggS\x00\x02") << true;
        QTest::newRow("text") << QByteArrayLiteral("<html>404</html>") << false;
        QTest::newRow("RIFF but not WAVE") << QByteArrayLiteral("RIFF\x24\x00\x00\x00AVI LIST") << false;
        QTest::newRow("one byte") << QByteArrayLiteral("\xFF") << false;
        QTest::newRow("no file") << QByteArray() << false;
    }

    void mediaBackendRefusesWhatIsNotAudio()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        // The neutral extension gives no hint, so the decision has to come from the content.
        const QString path = m_dir->filePath(u"sample.bin"_s);
        // Empty content stands for a file that doesn't exist, so none is created.
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MediaSamplePlayerBackend backend;
        QString error;
        const auto player = backend.createPlayer(path, &error);
        QCOMPARE(player != nullptr, accepted);
        // An error text goes with each refusal and must be absent on success.
        QCOMPARE(error.isEmpty(), accepted);
    }

    // Sets no sample directory, so the selection looks in its default place and finds the samples
    // that come with the application. The real backend takes the place of the fake here.
    void shippedSamplesPlayThroughTheMediaBackend()
    {
        MediaSamplePlayerBackend backend;
        VoiceSelection selection(*m_settings, backend, VoiceSelection::OnboardingVoiceSelection);
        Console::Capture console;
        selection.setupPreviewSession();
        selection.loadVoiceSamples();
        // The captured lines serve as the failure message, since they say why a sample could not
        // be loaded.
        QVERIFY2(selection.malePlayer() && selection.femalePlayer(), qPrintable(console.lines().join(u'\n')));

        selection.selectVoice(Gender::male);
        // Checks the state right after the tap without waiting for sound to come out. The steps
        // below then switch voices and tap the same one twice, which ends in a pause.
        QVERIFY(selection.malePlayer()->isPlaying());
        selection.selectVoice(Gender::female);
        QVERIFY(!selection.malePlayer()->isPlaying());
        QVERIFY(selection.femalePlayer()->isPlaying());
        selection.selectVoice(Gender::female);
        QVERIFY(!selection.femalePlayer()->isPlaying());
    }

    void qmlScreensUseTheEngineServices()
    {
        QQmlEngine engine;
        // As the application does: the layers' modules are found under qrc:/.
        engine.addImportPath(u"qrc:/"_s);
        // Built from the fixture's settings and fake backend, so what the QML does can be checked
        // on them afterwards.
        AppModels app(
            AppModels::Models { .settings = m_settings.get(), .samplePlayerBackend = m_backend.get() });
        AppModels::provide(&engine, &app);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Velmo
            VoiceSelection {
                settings: App.settings
                backend: App.samplePlayerBackend
                screen: VoiceSelection.OnboardingVoiceSelection
                readonly property bool canContinue: hasSelection
                Component.onCompleted: {
                    setupPreviewSession()
                    loadVoiceSamples()
                    selectVoice(genders[1])
                }
                function continueStep() { saveSelectedVoice() }
            }
        )",
            QUrl(u"qrc:/voice.qml"_s));
        // create() runs Component.onCompleted before it returns, so the session, players and
        // choice can be checked at once.
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        // The root object is a VoiceSelection, so the cast works. canContinue and continueStep()
        // exist only in the QML, which is why they are reached by name.
        auto *selection = qobject_cast<VoiceSelection *>(screen.get());
        QVERIFY(selection);
        QCOMPARE(m_backend->sessionActivations, 1);
        // The shipped resources were found.
        QCOMPARE(m_backend->created, (QStringList { u"male.mp3"_s, u"female.mp3"_s }));
        QCOMPARE(screen->property("selectedGender").toString(), u"Female"_s);
        QCOMPARE(screen->property("canContinue").toBool(), true);
        QVERIFY(selection->femalePlayer()->isPlaying());
        // Choosing alone stores nothing; the value appears after continueStep() below.
        QVERIFY(!m_preferences->contains(key));
        QVERIFY(QMetaObject::invokeMethod(screen.get(), "continueStep"));
        QCOMPARE(m_preferences->string(key), u"Female"_s);
    }

    // A voice screen never plays through a backend of its own or forgets the choice
    // silently: without the application's services it does not come up at all, and
    // a missing backend is reported.
    void qmlScreensWithoutServicesAreAnError()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent bare(&engine);
        bare.setData("import QtQml\nimport Velmo\nVoiceSelection { screen: VoiceSelection.AccountScreen }",
            QUrl(u"qrc:/bare.qml"_s));
        std::unique_ptr<QObject> none(bare.create());
        // Creation itself fails without the settings, and the error text must name them.
        QVERIFY(!none);
        QVERIFY2(bare.errorString().contains(u"settings"_s), qPrintable(bare.errorString()));

        // Settings are given but the backend is left null, so that the second case differs from
        // the first in just this.
        AppModels app(AppModels::Models { .settings = m_settings.get() });
        AppModels::provide(&engine, &app);
        QQmlComponent noBackend(&engine);
        noBackend.setData("import QtQml\nimport Velmo\n"
                          "VoiceSelection { settings: App.settings; backend: App.samplePlayerBackend }",
            QUrl(u"qrc:/nobackend.qml"_s));
        // Registered before create() so that the warning is expected whenever it comes; the test
        // fails if it never does.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"VoiceSelection needs an audio backend"_s));
        std::unique_ptr<QObject> screen(noBackend.create());
        auto *selection = qobject_cast<VoiceSelection *>(screen.get());
        QVERIFY2(selection, qPrintable(noBackend.errorString()));
        // The sample files do exist here, so the missing players below are due to the backend
        // alone.
        selection->setSampleDirectory(samples());
        selection->loadVoiceSamples();
        QCOMPARE(selection->malePlayer(), nullptr);
        // The fixture's fake was never handed over, so it must not have been asked for a player.
        QCOMPARE(m_backend->created, QStringList());
    }

private:
    // Uses m_dir, so it is valid only between init() and cleanup().
    QString samples() const { return m_dir->filePath(u"voice"_s); }

    void writeSample(const QString &name, const QByteArray &content)
    {
        QFile file(QDir(samples()).filePath(name));
        // A failure here marks the test as failed but returns from this helper only.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Declared so that destruction, which runs backwards, reaches the folder last and the settings
    // before the preferences they were built on.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<FakeSamplePlayerBackend> m_backend;
};

QTEST_MAIN(TestVoiceSelection)
#include "tst_voiceselection.moc"
