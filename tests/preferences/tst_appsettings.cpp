/*
 * Checks that the application's settings keep their names, types, defaults and stored form, and
 * that QML sees changes to them. One table describes the settings, and a data-driven test walks
 * each row through default, write, reopen and reset by way of Qt's property system, so a new
 * setting needs a new row. Other tests start from a stored fixture file or seed the raw store
 * first, then build the settings object on top of it. Opening the same path a second time is how
 * the tests prove that a value reached the disk. The preferences file is shared by name between
 * tests and is removed after each one.
 */
#include "app/AppModels.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"

#include <QFile>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// In a static build nothing else refers to the plugin, so the linker could drop it and "import
// Velmo" would fail at run time.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// The fixture root comes from the environment, so the test has to be started with VELMO_FIXTURES
// set. When it is unset the path begins at "/preferences/" and the copy that uses it fails its
// check.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("VELMO_FIXTURES") + u"/preferences/"_s + name;
}

// A file that cannot be opened gives the same empty array as an empty file. A caller that compares
// contents has to rule out empty first, or two failed reads would count as equal.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One setting as the tests expect it. The type is the QMetaType id of the C++ property, while
// storedAs is the form in the file, and the two may differ: the QRect of windowGeometry is stored
// as text.
struct Row {
    const char *key;
    int type;
    QVariant defaultValue;
    QVariant written;
    Preferences::Type storedAs;
};

// The written value differs from the default in each row. Otherwise reading it back could succeed
// merely by returning the default, and the change signal counts would prove nothing.
const std::vector<Row> &rows()
{
    using T = Preferences::Type;
    const auto text = [](const char *key, const QString &written) {
        return Row { key, QMetaType::QString, QVariant(QString()), QVariant(written), T::Text };
    };
    // Fits flags that start as false. A flag that starts as true, like shareUsageStatistics, needs
    // a full row, because its written value must be false.
    const auto flag = [](const char *key) {
        return Row { key, QMetaType::Bool, QVariant(false), QVariant(true), T::Bool };
    };
    const auto number = [](const char *key, int defaultValue, int written) {
        return Row { key, QMetaType::Int, QVariant(defaultValue), QVariant(written), T::Int };
    };
    // Some values are picked for their edges. The byte array gives its length of 4 because it
    // starts with a zero byte, and without the length it would be cut to empty, which is the
    // default. The refresh date has a fraction, so storing whole seconds would show. The window
    // rectangle has a negative x, as on a screen left of the main one, and sleepTimerMinutes
    // writes 0 to keep it apart from its default of -1.
    static const std::vector<Row> table {
        text("username", u"Ada"_s),
        text("mainReasonForSleep", u"Less stress"_s),
        text("selectedGenderVoice", u"Female"_s),
        text("fallSleep", u"10-20 minutes"_s),
        text("selectedCategory", u"Sleep Stories"_s),
        text("refresshedMorning", u"A little tired"_s),
        text("disruptSleep", u"Noise"_s),
        text("helpVelmo", u"Sleep better"_s),
        flag("hasFinishedOnboarding"),
        flag("hasFinishedAccountDetailView"),
        text("reminderTime", u"22:30"_s),
        flag("isNotificationSetup"),
        flag("showHomeRatingPopup"),
        number("totalPlayCount", 0, 3),
        Row { "playedStories", QMetaType::QStringList, QVariant(QStringList()),
            QVariant(QStringList { u"4"_s, u"9"_s }), T::TextList },
        text("resumePositions", u"{}"_s),
        number("sleepTimerMinutes", -1, 0),
        number("sleepTimerFadeSeconds", 30, 60),
        flag("reduceMotion"),
        Row { "shareUsageStatistics", QMetaType::Bool, QVariant(true), QVariant(false), T::Bool },
        Row {
            "lastHomeDataRefreshDate", QMetaType::Double, QVariant(0.0), QVariant(1797195600.25), T::Double },
        number("homeApiSchemaVersion", 0, 2),
        text("cachedTrendingDataString", u"{}"_s),
        Row { "cachedHomeCategories", QMetaType::QByteArray, QVariant(QByteArray()),
            QVariant(QByteArray("\x00\x01{}", 4)), T::Data },
        text("lastDailyPickDate", u"2026-12-14"_s),
        number("lastMusicIndex", 0, 4),
        number("lastMeditateIndex", 0, 1),
        number("lastStoryIndex", 0, 2),
        text("lastMusicDate", u"2026-12-14"_s),
        text("lastMeditateDate", u"2026-12-14"_s),
        text("lastStoryDate", u"2026-12-14"_s),
        Row { "windowGeometry", QMetaType::QRect, QVariant(QRect()), QVariant(QRect(-40, 30, 390, 844)),
            T::Text },
        flag("windowMaximized"),
    };
    return table;
}

} // namespace

class TestAppSettings : public QObject {
    Q_OBJECT

private slots:
    // The directory lives as long as the test object, so it is checked here but not created anew
    // for each test.
    void init() { QVERIFY(m_dir.isValid()); }
    // Runs after each test and after each data row, also when one failed. Without it a value
    // written by one row would be found by the next, and copying the fixture would fail, since
    // QFile::copy does not overwrite. A file that was never made is no error here.
    void cleanup() { QFile::remove(path()); }

    // Every stored name, its type and its default: the names are what stored data,
    // older versions and the analytics reports rely on.
    void everyKeyHasItsNameTypeAndDefault_data()
    {
        // The order of the columns must match the order of the values streamed into each row
        // below.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<Preferences::Type>("storedAs");

        for (const Row &row : rows())
            QTest::newRow(row.key) << QString::fromLatin1(row.key) << row.type << row.defaultValue
                                   << row.written << row.storedAs;
    }

    void everyKeyHasItsNameTypeAndDefault()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(QVariant, defaultValue);
        QFETCH(QVariant, written);
        QFETCH(Preferences::Type, storedAs);

        // The settings write through to this object, so it is declared first and destroyed last.
        Preferences preferences(path());
        AppSettings settings(preferences);
        const QMetaObject &meta = AppSettings::staticMetaObject;
        // Looked up by name at run time, so a renamed property fails here for its row instead of
        // breaking the build. The result is -1 when there is no such property.
        const int index = meta.indexOfProperty(key.toLatin1().constData());
        QVERIFY2(index >= 0, "no setting by this name");
        const QMetaProperty property = meta.property(index);
        QCOMPARE(property.metaType().id(), type);
        // Needed twice: QML bindings can only follow a property with a notify signal, and the spy
        // below is attached to that signal.
        QVERIFY(property.hasNotifySignal());

        // Absent: the default, and nothing is written by reading.
        QCOMPARE(property.read(&settings), defaultValue);
        // Storing a default on reading would pin it: a later change of the default would no longer
        // reach users who never chose a value.
        QVERIFY(!preferences.contains(key));

        QSignalSpy changed(&settings, property.notifySignal());
        QVERIFY(property.write(&settings, written));
        QCOMPARE(changed.size(), 1);
        // Asks for the type in the store, not the C++ type. For playedStories, for example, this
        // is TextList and not a joined text.
        QCOMPARE(preferences.storedType(key), storedAs);

        // Another process reading the file sees the value under the same name.
        Preferences reopened(path());
        AppSettings again(reopened);
        QCOMPARE(property.read(&again), written);

        // Fails for a property declared without a RESET function. A reset removes the key instead
        // of storing the default, and it counts as the second change because the value goes from
        // the written one back to the default.
        QVERIFY(property.reset(&settings));
        QVERIFY(!preferences.contains(key));
        QCOMPARE(property.read(&settings), defaultValue);
        QCOMPARE(changed.size(), 2);
    }

    // The table holds every setting there is.
    void theTableListsEverySetting()
    {
        // Guards the table itself: a setting added without a row fails here, and so does a row
        // listed twice, because the lists then differ in length.
        QStringList tabled;
        for (const Row &row : rows())
            tabled.append(QString::fromLatin1(row.key));
        QStringList properties;
        const QMetaObject &meta = AppSettings::staticMetaObject;
        // Starting at the offset skips properties inherited from QObject, such as objectName.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            properties.append(QString::fromLatin1(meta.property(i).name()));
        // Sorted so that the order of declaration does not matter.
        tabled.sort();
        properties.sort();
        QCOMPARE(properties, tabled);
    }

    // A preferences file of the version before typed settings loads unchanged, and
    // a write keeps every other line of it as it was.
    void storedFileLoadsUnchanged()
    {
        QVERIFY(QFile::copy(fixture(u"stored.ini"_s), path()));
        // QFile::copy takes over the permissions of its source. A read-only fixture would give a
        // read-only copy, and the write at the end of this test could not be checked.
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readAll(path());
        QVERIFY(!before.isEmpty());

        Preferences preferences(path());
        AppSettings settings(preferences);
        // The name holds a letter outside ASCII, so this also checks how the file's text is
        // decoded.
        QCOMPARE(settings.username(), u"Ada Løvlace"_s);
        QCOMPARE(settings.mainReasonForSleep(), u"Less stress"_s);
        QCOMPARE(settings.selectedGenderVoice(), u"Female"_s);
        QCOMPARE(settings.fallSleep(), u"10-20 minutes"_s);
        QCOMPARE(settings.selectedCategory(), u"Sleep Stories"_s);
        QCOMPARE(settings.hasFinishedOnboarding(), true);
        QCOMPARE(settings.hasFinishedAccountDetailView(), true);
        QCOMPARE(settings.reminderTime(), u"22:45"_s);
        QCOMPARE(settings.isNotificationSetup(), true);
        QCOMPARE(settings.showHomeRatingPopup(), true);
        QCOMPARE(settings.totalPlayCount(), 2);
        // The order counts as well: "12" stays before "7", neither sorted by number nor by text.
        QCOMPARE(settings.playedStories(), (QStringList { u"12"_s, u"7"_s }));
        QCOMPARE(settings.sleepTimerMinutes(), 45);
        QCOMPARE(settings.sleepTimerFadeSeconds(), 60);
        QCOMPARE(settings.lastHomeDataRefreshDate(), 1797195600.25);
        QCOMPARE(settings.homeApiSchemaVersion(), 2);
        QVERIFY(settings.cachedHomeCategories().startsWith("{\"unWindMusicIDs\""));
        QCOMPARE(settings.lastMusicIndex(), 4);
        QCOMPARE(settings.lastStoryDate(), u"2026-12-13"_s);
        QVERIFY(settings.resumePositions().contains(u"312.5"_s));

        settings.setSleepTimerMinutes(90);
        // The expected file is the old one with a single line changed, for example from "int:45"
        // to "int:90". Comparing all bytes catches lines that were reordered, dropped or written
        // in another form. There is no wait, so the setter must have written the file by the time
        // it returns.
        QByteArray expected = before;
        expected.replace("sleepTimerMinutes=int:45\n", "sleepTimerMinutes=int:90\n");
        QCOMPARE(readAll(path()), expected);
    }

    // Numbers written as another number type by older data read as the setting's type.
    void numbersReadAcrossNumberTypes_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("minutes");
        QTest::newRow("int") << QVariant(qlonglong(15)) << 15;
        QTest::newRow("double") << QVariant(30.0) << 30;
        // Text is not converted even when it looks like a number: "45" gives the default of -1,
        // not 45.
        QTest::newRow("text is no number") << QVariant(u"45"_s) << -1;
    }

    void numbersReadAcrossNumberTypes()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, minutes);
        Preferences preferences(path());
        // Stored through the raw preferences, because the typed setter could not write a value of
        // the wrong type.
        QVERIFY(preferences.setValue(u"sleepTimerMinutes"_s, stored));
        AppSettings settings(preferences);
        QCOMPARE(settings.sleepTimerMinutes(), minutes);
    }

    void accountDeletionKeepsNameVoiceAndAnswers()
    {
        QVERIFY(QFile::copy(fixture(u"stored.ini"_s), path()));
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        Preferences preferences(path());
        AppSettings settings(preferences);
        // The fixture has this flag set to true, so the reset is a real change and must be
        // announced once.
        QSignalSpy onboarding(&settings, &AppSettings::hasFinishedOnboardingChanged);

        settings.resetForAccountDeletion();

        QCOMPARE(onboarding.size(), 1);
        // Read back from the file by raw key. The first four settings must be stored with their
        // empty or false value, while the two keys after them must be gone from the file
        // altogether.
        Preferences reopened(path());
        QCOMPARE(reopened.value(u"hasFinishedOnboarding"_s), QVariant(false));
        QCOMPARE(reopened.value(u"hasFinishedAccountDetailView"_s), QVariant(false));
        QCOMPARE(reopened.value(u"reminderTime"_s), QVariant(QString()));
        QCOMPARE(reopened.value(u"isNotificationSetup"_s), QVariant(false));
        // This key has no property in the table of settings, so it can only be checked through the
        // raw store.
        QVERIFY(!reopened.contains(u"notificationPermissionAsked"_s));
        QVERIFY(!reopened.contains(u"resumePositions"_s));
        QCOMPARE(reopened.string(u"username"_s), u"Ada Løvlace"_s);
        QCOMPARE(reopened.string(u"selectedGenderVoice"_s), u"Female"_s);
        QCOMPARE(reopened.string(u"fallSleep"_s), u"10-20 minutes"_s);
        QCOMPARE(reopened.string(u"mainReasonForSleep"_s), u"Less stress"_s);
    }

    // Screens bind to App.settings: every binding of one setting follows every writer.
    void screensShareOneLiveValuePerSetting()
    {
        Preferences preferences(path());
        preferences.setInteger(u"totalPlayCount"_s, 2);
        AppSettings settings(preferences);
        AppModels::Models models;
        models.settings = &settings;
        AppModels app(models);
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        // Has to come before the component is created, since the bindings look up App while the
        // object is being built.
        AppModels::provide(&engine, &app);
        QQmlComponent component(&engine);
        // The three properties are bindings, so they show whether a change is announced. The
        // functions write from the QML side; assigning undefined calls the property's RESET
        // function instead of storing a value.
        component.setData(R"(
            import QtQuick
            import Velmo
            Item {
                readonly property int count: App.settings.totalPlayCount
                readonly property string name: App.settings.username
                readonly property bool flag: App.settings.hasFinishedOnboarding
                function bump() { App.settings.totalPlayCount = App.settings.totalPlayCount + 1 }
                function forgetFlag() { App.settings.hasFinishedOnboarding = undefined }
            }
        )",
            QUrl(u"inline.qml"_s));
        // Declared after the engine and the component, so the object is destroyed before both. It
        // is null when the QML has errors.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(root->property("count").toInt(), 2);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "bump"));
        QCOMPARE(root->property("count").toInt(), 3);
        // The sum was computed in JavaScript, yet the store must still hold an integer and not a
        // double.
        QCOMPARE(preferences.storedType(u"totalPlayCount"_s), Preferences::Type::Int);
        QCOMPARE(preferences.integer(u"totalPlayCount"_s), 3);

        // A change made in C++ reaches the screens.
        settings.setUsername(u"Ada"_s);
        QCOMPARE(root->property("name").toString(), u"Ada"_s);

        QCOMPARE(root->property("flag").toBool(), false);
        settings.setHasFinishedOnboarding(true);
        QCOMPARE(root->property("flag").toBool(), true);
        QVERIFY(QMetaObject::invokeMethod(root.get(), "forgetFlag"));
        QVERIFY(!preferences.contains(u"hasFinishedOnboarding"_s));
        QCOMPARE(root->property("flag").toBool(), false);
    }

    // A screen made by an engine that was given no application fails loudly.
    void screensWithoutTheAppFail()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Velmo
            Item { readonly property string name: App.settings.username }
        )",
            QUrl(u"inline.qml"_s));
        // Each of these messages must appear, or the test fails. The first is matched as a whole,
        // the other two by a pattern, so the wording around them may vary.
        QTest::ignoreMessage(QtCriticalMsg, "App: no application models were provided to this engine");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"\"App\" is not available"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"inline.qml"_s));
        std::unique_ptr<QObject> root(component.create());
        // Either outcome is accepted: no object at all, or an object whose name stayed empty
        // because its binding failed.
        QVERIFY(!root || root->property("name").toString().isEmpty());
    }

private:
    QString path() const { return m_dir.filePath(u"preferences.ini"_s); }
    QTemporaryDir m_dir;
};

// Starts a GUI application, which the QtQuick items need. The include below it is required because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
