/*
 * Drives the onboarding step and the narrator sheet as a user would, by loading their QML into a
 * real window and tapping the buttons. Each test gets new preferences and a new fake backend from
 * init(), then builds a VoiceScene on them and must check ready() before using it. Taps go through
 * the window to the QML, and the result is read in three places: the items' properties, the fake
 * players and the stored preference.
 */
#include "FakeSamplePlayerBackend.h"
#include "app/AppModels.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "support/QuickInput.h"
#include "ui/ScreenScale.h"
#include "voice/VoiceSelection.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML module is linked in statically; without this import its types would not be registered
// and the screens could not load.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// Written out here so that the tests look at the stored value itself.
const QString key = QStringLiteral("selectedGenderVoice");

// The voice button titled `title`.
QQuickItem *voiceButton(QQuickItem *item, const QString &title)
{
    // Searches the visual tree depth first and returns the first match, or null. The title alone
    // is not enough, since another item may have a property of that name; the item must also have
    // an action() signal.
    if (!item)
        return nullptr;
    if (item->property("title").toString() == title && item->metaObject()->indexOfSignal("action()") >= 0)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = voiceButton(child, title))
            return found;
    }
    return nullptr;
}

} // namespace

// One voice screen in a phone-sized window with real preferences and sample
// players that only keep their state.
class VoiceScene {
public:
    // A failed QVERIFY returns from this constructor only, not from the test. m_ready therefore
    // stays false until the last line, and tests check it through ready().
    VoiceScene(const QString &file, AppSettings &settings, FakeSamplePlayerBackend &backend)
        : m_app(AppModels::Models { .settings = &settings, .samplePlayerBackend = &backend })
    {
        m_view.engine()->addImportPath(u"qrc:/"_s);
        // Has to precede create(), since the screen uses the services while it is being created:
        // the session is already activated once when the constructor ends.
        AppModels::provide(m_view.engine(), &m_app);
        m_view.resize(375, 812);
        ScreenScale::of(m_view.engine())->setWindow(&m_view);
        QQmlComponent component(m_view.engine(), QUrl(u"qrc:/Velmo/voice/"_s + file));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setSize(QSizeF(375, 812));
        // Sets the visual parent only; m_root still owns the item.
        m_root->setParentItem(m_view.contentItem());
        m_view.show();
        // Taps need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_ready = true;
    }

    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QQuickItem *root() const { return m_root.get(); }
    [[nodiscard]] QQuickItem *find(const QString &name) const
    {
        return QuickInput::findNamed(m_root.get(), name);
    }
    [[nodiscard]] QQuickItem *voice(const QString &title) const { return voiceButton(m_root.get(), title); }
    [[nodiscard]] VoiceSelection *selection() const
    {
        return m_root->property("selection").value<VoiceSelection *>();
    }

    void tap(QQuickItem *item) { QuickInput::tap(&m_view, item); }

private:
    // The order matters on destruction, which runs backwards: the screen goes first, then the view
    // with its engine, and last the models both were using.
    AppModels m_app;
    QQuickView m_view;
    std::unique_ptr<QQuickItem> m_root;
    bool m_ready = false;
};

class TestVoiceScreens : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no stored voice or fake player carries over.
    void init()
    {
        m_dir.emplace();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        m_backend = std::make_unique<FakeSamplePlayerBackend>();
    }

    void onboardingStepStoresTheChosenVoice()
    {
        VoiceScene scene(u"OnboardingVoiceSelectionView.qml"_s, *m_settings, *m_backend);
        QVERIFY(scene.ready());
        // continueAction is declared in QML and has no C++ member to point to, hence the string
        // form.
        QSignalSpy continued(scene.root(), SIGNAL(continueAction()));
        QCOMPARE(m_backend->sessionActivations, 1);
        QCOMPARE(m_backend->created, (QStringList { u"male.mp3"_s, u"female.mp3"_s }));

        // Nothing chosen: Continue is dimmed and does nothing.
        QQuickItem *button = scene.find(u"continueButton"_s);
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->opacity(), 0.5);
        scene.tap(button);
        QCOMPARE(continued.size(), 0);
        QVERIFY(!m_preferences->contains(key));

        // Male is tapped first so that the switch to Female has a playing sample to stop.
        scene.tap(scene.voice(u"Male"_s));
        scene.tap(scene.voice(u"Female"_s));
        QVERIFY(scene.voice(u"Female"_s)->property("isSelected").toBool());
        QVERIFY(!scene.voice(u"Male"_s)->property("isSelected").toBool());
        // The female sample previews; the male one stopped.
        QVERIFY(m_backend->players.value(u"female.mp3"_s)->isPlaying());
        QVERIFY(!m_backend->players.value(u"male.mp3"_s)->isPlaying());
        QVERIFY(button->isEnabled());
        QCOMPARE(button->opacity(), 1.0);
        QVERIFY(!m_preferences->contains(key)); // kept only on Continue

        scene.tap(button);
        QCOMPARE(continued.size(), 1);
        QCOMPARE(m_preferences->string(key), u"Female"_s);
    }

    // A null text leaves the key absent. The stored value must match exactly to be highlighted, so
    // "female" falls back to Male just as an absent key does.
    void sheetHighlightsTheStoredVoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("absent") << QString() << u"Male"_s;
        QTest::newRow("Female") << u"Female"_s << u"Female"_s;
        QTest::newRow("lower case") << u"female"_s << u"Male"_s;
    }

    void sheetHighlightsTheStoredVoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, highlighted);
        if (!stored.isNull())
            m_preferences->setString(key, stored);
        VoiceScene scene(u"NarratorVoiceSheetView.qml"_s, *m_settings, *m_backend);
        QVERIFY(scene.ready());
        QVERIFY(scene.voice(highlighted)->property("isSelected").toBool());
        QCOMPARE(scene.selection()->selectedGenderText(), highlighted);
    }

    void sheetSavesOnlyOnSave()
    {
        m_preferences->setString(key, u"Female"_s);
        {
            VoiceScene scene(u"NarratorVoiceSheetView.qml"_s, *m_settings, *m_backend);
            QVERIFY(scene.ready());
            QSignalSpy closed(scene.root(), SIGNAL(closeAction()));
            scene.tap(scene.voice(u"Male"_s));
            QVERIFY(scene.voice(u"Male"_s)->property("isSelected").toBool());
            QVERIFY(m_backend->players.value(u"male.mp3"_s)->isPlaying()); // previewed
            scene.tap(scene.find(u"closeButton"_s));
            QCOMPARE(closed.size(), 1);
            // Closing drops the choice although it was highlighted and previewed.
            QCOMPARE(m_preferences->string(key), u"Female"_s);
        }
        VoiceScene scene(u"NarratorVoiceSheetView.qml"_s, *m_settings, *m_backend);
        QVERIFY(scene.ready());
        QSignalSpy closed(scene.root(), SIGNAL(closeAction()));
        scene.tap(scene.voice(u"Male"_s));
        scene.tap(scene.find(u"saveButton"_s));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(m_preferences->string(key), u"Male"_s);
    }

private:
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<FakeSamplePlayerBackend> m_backend;
};

// A full GUI application is needed here, because the screens are shown in a window.
QTEST_MAIN(TestVoiceScreens)
#include "tst_voicescreens.moc"
