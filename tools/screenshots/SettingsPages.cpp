// Tour pages of the reminder step, the settings list, the account screen with its
// delete confirmation, and the bedtime wheel.
#include "ScreenshotPage.h"
#include "app/AppModels.h"
#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/prefs/Preferences.h"
#include "playback/AudioCache.h"
#include "playback/DownloadStorage.h"
#include "preferences/AppSettings.h"
#include "reminders/NotificationManager.h"
#include "settings/UrlOpener.h"
#include "streaks/ShareSheet.h"
#include "support/ScriptedPermissionPrompter.h"
#include "voice/MediaSamplePlayerBackend.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// The models of one page, living as long as its engine. Notifications are
// allowed when `allowed`, so the account screen shows its wheel.
class SettingsTourModels : public QObject {
public:
    // The initialisers run in the order the members are declared, so `dir` exists before the paths
    // taken from it, and `settings`, `center` and `manager` get objects that are already built.
    // `calendar` is passed as a function, not as a Calendar. No D-Bus connection named "none" is
    // opened here, so `center` has no bus to talk to.
    SettingsTourModels(QQmlEngine &engine, bool allowed)
        : QObject(&engine)
        , clock(QDateTime(QDate(2026, 12, 16), QTime(21, 0), QTimeZone::utc()))
        , preferences(dir.filePath(u"preferences.ini"_s))
        , settings(preferences)
        , prompter(PermissionPrompter::Answer::Allow)
        , center(dir.filePath(u"notifications.json"_s), clock, calendar, QDBusConnection(u"none"_s))
        , manager(center, settings, clock, calendar)
        , shareSheet(clock)
        // Nothing leaves the tour.
        , opener()
        , audioCache(dir.filePath(u"cache/audio"_s))
        , storage(audioCache, dir.filePath(u"cache/images"_s))
    {
        center.setPermissionPrompter(&prompter);
        opener.setHandler([](const QUrl &) { return false; });
        // The authorization, the manager's permission and the stored preferences are set together
        // so that they agree. The reminder, 22:30, is an hour and a half after the fixed clock's
        // 21:00. When `allowed` is false all of these keep their defaults.
        if (allowed) {
            center.setAuthorizationStatus(NotificationCenter::AuthorizationStatus::Authorized);
            manager.setAllowPermission(true);
            preferences.setBool(u"isNotificationSetup"_s, true);
            preferences.setString(u"reminderTime"_s, u"22:30"_s);
        }
        // Sample answers for the screens to show. They are stored before the QML loads, since the
        // setup runs ahead of setSource().
        preferences.setString(u"username"_s, u"Maya"_s);
        preferences.setString(u"mainReasonForSleep"_s, u"Fall asleep before midnight"_s);
        preferences.setString(u"selectedGenderVoice"_s, u"Female"_s);
        // A few nights of downloads; a sparse file takes no room on the disk.
        QDir().mkpath(audioCache.directory());
        // The directory has to exist first, as opening a QFile does not create one.
        QFile recording(audioCache.directory() + u"/rain.mp3"_s);
        if (recording.open(QIODevice::WriteOnly))
            recording.resize(312'400'000);
        // Closed before the refresh, so the storage is read again once the file has its full
        // length of 312.4 million bytes.
        recording.close();
        storage.refresh();

        // The struct holds plain pointers to this object's members, so ownership stays here. The
        // models are provided last, when all the state above is in place.
        AppModels::Models models;
        models.notificationManager = &manager;
        models.shareSheet = &shareSheet;
        models.settings = &settings;
        models.urlOpener = &opener;
        models.samplePlayerBackend = &samples;
        models.storage = &storage;
        appModels = std::make_unique<AppModels>(models);
        AppModels::provide(&engine, appModels.get());
    }

    // Fixed locale and zone, so the dates do not depend on the machine that takes the pictures.
    static Calendar calendar() { return Calendar(u"en_US"_s, u"UTC"_s); }

    // Declared first and so destroyed last: the directory is removed only after the members that
    // use files in it are gone.
    QTemporaryDir dir;
    FixedClock clock;
    Preferences preferences;
    AppSettings settings;
    ScriptedPermissionPrompter prompter;
    NotificationCenter center;
    NotificationManager manager;
    ShareSheet shareSheet;
    UrlOpener opener;
    MediaSamplePlayerBackend samples;
    AudioCache audioCache;
    DownloadStorage storage;
    // Declared last and so destroyed first, before the models it points to.
    std::unique_ptr<AppModels> appModels;
};

// The object made by `new` is not lost: its constructor makes the engine its parent, which deletes
// it. Each page gets fresh models and a temporary directory of its own.
std::function<void(QQmlEngine &)> models(bool allowed)
{
    return [allowed](QQmlEngine &engine) { new SettingsTourModels(engine, allowed); };
}

// Starting properties for the screens that take a locale and a zone. They match calendar(), so the
// QML and the models agree on the time of day.
const QVariantMap fixedClock { { u"localeId"_s, u"en_US"_s }, { u"timeZoneId"_s, u"UTC"_s } };

} // namespace

QList<ScreenshotPage> settingsPages()
{
    // A copy, as the shared map is const and the plain account page uses it without the alert.
    QVariantMap withAlert = fixedClock;
    withAlert.insert(u"isShowDeleteAlert"_s, true);
    return {
        { u"reminder-step"_s, QUrl(u"qrc:/Velmo/reminders/OnboardingReminderView.qml"_s), fixedClock,
            models(false) },
        { u"settings-list"_s, QUrl(u"qrc:/Velmo/settings/SettingView.qml"_s), {}, models(false) },
        { u"settings-account"_s, QUrl(u"qrc:/Velmo/settings/MyAccountView.qml"_s), fixedClock, models(true) },
        { u"settings-delete-confirmation"_s, QUrl(u"qrc:/Velmo/settings/MyAccountView.qml"_s), withAlert,
            models(true) },
        { u"time-wheel"_s, QUrl(u"qrc:/tour/SettingsTour.qml"_s), {}, models(false) },
    };
}
