/*
 * Gives the application's stored settings typed getters, setters and resets over one Preferences
 * store. The getters read the store on each call and the setters write straight to it, so no
 * second copy of a value is kept here that could go stale. Change signals do not come from the
 * setters: Preferences reports the changed name, keyChanged looks it up in the notifiers table,
 * and the signal found there is emitted. A setting therefore needs the same spelling of its name
 * in the getter, the setter, the reset and the table; a name left out of the table would change
 * without a signal.
 */
#include "preferences/AppSettings.h"

#include "platform/prefs/Preferences.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using Notifier = void (AppSettings::*)();

// Each stored name and the signal that announces its change.
const QHash<QString, Notifier> &notifiers()
{
    // Built on the first call and shared afterwards, so it does not depend on the order in which
    // global objects are initialised. The names are the keys under which values are stored:
    // respelling one, even an odd one, would leave existing data unread under the old name.
    static const QHash<QString, Notifier> table {
        { u"username"_s, &AppSettings::usernameChanged },
        { u"mainReasonForSleep"_s, &AppSettings::mainReasonForSleepChanged },
        { u"selectedGenderVoice"_s, &AppSettings::selectedGenderVoiceChanged },
        { u"fallSleep"_s, &AppSettings::fallSleepChanged },
        { u"selectedCategory"_s, &AppSettings::selectedCategoryChanged },
        { u"refresshedMorning"_s, &AppSettings::refresshedMorningChanged },
        { u"disruptSleep"_s, &AppSettings::disruptSleepChanged },
        { u"helpVelmo"_s, &AppSettings::helpVelmoChanged },
        { u"hasFinishedOnboarding"_s, &AppSettings::hasFinishedOnboardingChanged },
        { u"hasFinishedAccountDetailView"_s, &AppSettings::hasFinishedAccountDetailViewChanged },
        { u"reminderTime"_s, &AppSettings::reminderTimeChanged },
        { u"isNotificationSetup"_s, &AppSettings::isNotificationSetupChanged },
        { u"showHomeRatingPopup"_s, &AppSettings::showHomeRatingPopupChanged },
        { u"totalPlayCount"_s, &AppSettings::totalPlayCountChanged },
        { u"playedStories"_s, &AppSettings::playedStoriesChanged },
        { u"resumePositions"_s, &AppSettings::resumePositionsChanged },
        { u"sleepTimerMinutes"_s, &AppSettings::sleepTimerMinutesChanged },
        { u"sleepTimerFadeSeconds"_s, &AppSettings::sleepTimerFadeSecondsChanged },
        { u"reduceMotion"_s, &AppSettings::reduceMotionChanged },
        { u"shareUsageStatistics"_s, &AppSettings::shareUsageStatisticsChanged },
        { u"lastHomeDataRefreshDate"_s, &AppSettings::lastHomeDataRefreshDateChanged },
        { u"homeApiSchemaVersion"_s, &AppSettings::homeApiSchemaVersionChanged },
        { u"cachedTrendingDataString"_s, &AppSettings::cachedTrendingDataStringChanged },
        { u"cachedHomeCategories"_s, &AppSettings::cachedHomeCategoriesChanged },
        { u"lastDailyPickDate"_s, &AppSettings::lastDailyPickDateChanged },
        { u"lastMusicIndex"_s, &AppSettings::lastMusicIndexChanged },
        { u"lastMeditateIndex"_s, &AppSettings::lastMeditateIndexChanged },
        { u"lastStoryIndex"_s, &AppSettings::lastStoryIndexChanged },
        { u"lastMusicDate"_s, &AppSettings::lastMusicDateChanged },
        { u"lastMeditateDate"_s, &AppSettings::lastMeditateDateChanged },
        { u"lastStoryDate"_s, &AppSettings::lastStoryDateChanged },
        { u"windowGeometry"_s, &AppSettings::windowGeometryChanged },
        { u"windowMaximized"_s, &AppSettings::windowMaximizedChanged },
    };
    return table;
}

} // namespace

AppSettings::AppSettings(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    // Listening to the store rather than emitting in the setters means that a change made through
    // Preferences directly, past this class, is announced as well.
    connect(&m_preferences, &Preferences::valueChanged, this, &AppSettings::keyChanged);
}

void AppSettings::keyChanged(const QString &key)
{
    // For a name that is not in the table, value() gives a null member pointer, and the change
    // passes without a signal. Calling through that null pointer would be undefined behaviour,
    // hence the test.
    if (const Notifier notifier = notifiers().value(key))
        (this->*notifier)();
}

QString AppSettings::username() const
{
    return m_preferences.string(u"username"_s);
}

void AppSettings::setUsername(const QString &value)
{
    m_preferences.setString(u"username"_s, value);
}

void AppSettings::resetUsername()
{
    // Takes the entry out of the store instead of writing an empty text over it; the other reset
    // methods work the same way.
    m_preferences.remove(u"username"_s);
}

QString AppSettings::mainReasonForSleep() const
{
    return m_preferences.string(u"mainReasonForSleep"_s);
}

void AppSettings::setMainReasonForSleep(const QString &value)
{
    m_preferences.setString(u"mainReasonForSleep"_s, value);
}

void AppSettings::resetMainReasonForSleep()
{
    m_preferences.remove(u"mainReasonForSleep"_s);
}

QString AppSettings::selectedGenderVoice() const
{
    // Plain text that is not checked here. SleepPlayerSession turns such a voice into a gender
    // through SelectedGenderVoice when it chooses the recording.
    return m_preferences.string(u"selectedGenderVoice"_s);
}

void AppSettings::setSelectedGenderVoice(const QString &value)
{
    m_preferences.setString(u"selectedGenderVoice"_s, value);
}

void AppSettings::resetSelectedGenderVoice()
{
    m_preferences.remove(u"selectedGenderVoice"_s);
}

QString AppSettings::fallSleep() const
{
    return m_preferences.string(u"fallSleep"_s);
}

void AppSettings::setFallSleep(const QString &value)
{
    m_preferences.setString(u"fallSleep"_s, value);
}

void AppSettings::resetFallSleep()
{
    m_preferences.remove(u"fallSleep"_s);
}

QString AppSettings::selectedCategory() const
{
    return m_preferences.string(u"selectedCategory"_s);
}

void AppSettings::setSelectedCategory(const QString &value)
{
    m_preferences.setString(u"selectedCategory"_s, value);
}

void AppSettings::resetSelectedCategory()
{
    m_preferences.remove(u"selectedCategory"_s);
}

QString AppSettings::refresshedMorning() const
{
    // The key has to match the spelling used by the setter, the reset and the notifiers table
    // letter for letter.
    return m_preferences.string(u"refresshedMorning"_s);
}

void AppSettings::setRefresshedMorning(const QString &value)
{
    m_preferences.setString(u"refresshedMorning"_s, value);
}

void AppSettings::resetRefresshedMorning()
{
    m_preferences.remove(u"refresshedMorning"_s);
}

QString AppSettings::disruptSleep() const
{
    return m_preferences.string(u"disruptSleep"_s);
}

void AppSettings::setDisruptSleep(const QString &value)
{
    m_preferences.setString(u"disruptSleep"_s, value);
}

void AppSettings::resetDisruptSleep()
{
    m_preferences.remove(u"disruptSleep"_s);
}

QString AppSettings::helpVelmo() const
{
    return m_preferences.string(u"helpVelmo"_s);
}

void AppSettings::setHelpVelmo(const QString &value)
{
    m_preferences.setString(u"helpVelmo"_s, value);
}

void AppSettings::resetHelpVelmo()
{
    m_preferences.remove(u"helpVelmo"_s);
}

bool AppSettings::hasFinishedOnboarding() const
{
    // The second argument is what a read gives while nothing is stored, so a changed default
    // reaches everyone who never had the value written.
    return m_preferences.boolean(u"hasFinishedOnboarding"_s, hasFinishedOnboardingDefault);
}

void AppSettings::setHasFinishedOnboarding(bool value)
{
    m_preferences.setBool(u"hasFinishedOnboarding"_s, value);
}

void AppSettings::resetHasFinishedOnboarding()
{
    // Not the same as setting false: after a removal the getter goes back to
    // hasFinishedOnboardingDefault, whatever that is, while a stored false stays false.
    m_preferences.remove(u"hasFinishedOnboarding"_s);
}

bool AppSettings::hasFinishedAccountDetailView() const
{
    return m_preferences.boolean(u"hasFinishedAccountDetailView"_s, hasFinishedAccountDetailViewDefault);
}

void AppSettings::setHasFinishedAccountDetailView(bool value)
{
    m_preferences.setBool(u"hasFinishedAccountDetailView"_s, value);
}

void AppSettings::resetHasFinishedAccountDetailView()
{
    m_preferences.remove(u"hasFinishedAccountDetailView"_s);
}

QString AppSettings::reminderTime() const
{
    // The text is handed on as stored; whoever reads it has to cope with text that is not a time.
    return m_preferences.string(u"reminderTime"_s);
}

void AppSettings::setReminderTime(const QString &value)
{
    m_preferences.setString(u"reminderTime"_s, value);
}

void AppSettings::resetReminderTime()
{
    m_preferences.remove(u"reminderTime"_s);
}

bool AppSettings::isNotificationSetup() const
{
    return m_preferences.boolean(u"isNotificationSetup"_s, isNotificationSetupDefault);
}

void AppSettings::setIsNotificationSetup(bool value)
{
    m_preferences.setBool(u"isNotificationSetup"_s, value);
}

void AppSettings::resetIsNotificationSetup()
{
    m_preferences.remove(u"isNotificationSetup"_s);
}

bool AppSettings::showHomeRatingPopup() const
{
    return m_preferences.boolean(u"showHomeRatingPopup"_s, showHomeRatingPopupDefault);
}

void AppSettings::setShowHomeRatingPopup(bool value)
{
    m_preferences.setBool(u"showHomeRatingPopup"_s, value);
}

void AppSettings::resetShowHomeRatingPopup()
{
    m_preferences.remove(u"showHomeRatingPopup"_s);
}

int AppSettings::totalPlayCount() const
{
    // The cast brings the stored number to int without a range check. What the setter writes is
    // already an int and comes back unchanged.
    return int(m_preferences.integer(u"totalPlayCount"_s, totalPlayCountDefault));
}

void AppSettings::setTotalPlayCount(int value)
{
    // Overwrites the count; nothing here adds to it. To count one more play, the caller reads the
    // value, adds 1 and stores the result.
    m_preferences.setInteger(u"totalPlayCount"_s, value);
}

void AppSettings::resetTotalPlayCount()
{
    m_preferences.remove(u"totalPlayCount"_s);
}

QStringList AppSettings::playedStories() const
{
    return m_preferences.stringList(u"playedStories"_s);
}

void AppSettings::setPlayedStories(const QStringList &value)
{
    // Replaces the whole list. To add one story, the caller reads the list, appends to it and
    // stores it again; duplicates are not filtered out here.
    m_preferences.setStringList(u"playedStories"_s, value);
}

void AppSettings::resetPlayedStories()
{
    m_preferences.remove(u"playedStories"_s);
}

QString AppSettings::resumePositions() const
{
    // The positions of all items share this one text. This class neither parses nor checks it; its
    // layout is the business of whoever reads and writes it.
    return m_preferences.string(u"resumePositions"_s);
}

void AppSettings::setResumePositions(const QString &value)
{
    m_preferences.setString(u"resumePositions"_s, value);
}

void AppSettings::resetResumePositions()
{
    // Forgets the positions of all items at once, since they share one entry. To forget a single
    // item there is ResumePositions::forget.
    m_preferences.remove(u"resumePositions"_s);
}

int AppSettings::sleepTimerMinutes() const
{
    // Not limited to a sensible range. SleepTimer::start ignores a countdown of 0 or fewer
    // minutes, so such a stored value would start nothing there.
    return int(m_preferences.integer(u"sleepTimerMinutes"_s, sleepTimerMinutesDefault));
}

void AppSettings::setSleepTimerMinutes(int value)
{
    m_preferences.setInteger(u"sleepTimerMinutes"_s, value);
}

void AppSettings::resetSleepTimerMinutes()
{
    m_preferences.remove(u"sleepTimerMinutes"_s);
}

int AppSettings::sleepTimerFadeSeconds() const
{
    // Negative values are not caught here; SleepTimer::setFadeSeconds raises them to 0, which
    // means pausing without a fade.
    return int(m_preferences.integer(u"sleepTimerFadeSeconds"_s, sleepTimerFadeSecondsDefault));
}

void AppSettings::setSleepTimerFadeSeconds(int value)
{
    m_preferences.setInteger(u"sleepTimerFadeSeconds"_s, value);
}

void AppSettings::resetSleepTimerFadeSeconds()
{
    m_preferences.remove(u"sleepTimerFadeSeconds"_s);
}

double AppSettings::lastHomeDataRefreshDate() const
{
    // Kept as a floating-point number, unlike the other dates here, which are texts. The two kinds
    // cannot be compared without converting one of them.
    return m_preferences.real(u"lastHomeDataRefreshDate"_s, lastHomeDataRefreshDateDefault);
}

void AppSettings::setLastHomeDataRefreshDate(double value)
{
    m_preferences.setDouble(u"lastHomeDataRefreshDate"_s, value);
}

void AppSettings::resetLastHomeDataRefreshDate()
{
    m_preferences.remove(u"lastHomeDataRefreshDate"_s);
}

int AppSettings::homeApiSchemaVersion() const
{
    // Merely stored: comparing it with the version in use, and dropping cached data when they
    // differ, is up to the caller.
    return int(m_preferences.integer(u"homeApiSchemaVersion"_s, homeApiSchemaVersionDefault));
}

void AppSettings::setHomeApiSchemaVersion(int value)
{
    m_preferences.setInteger(u"homeApiSchemaVersion"_s, value);
}

void AppSettings::resetHomeApiSchemaVersion()
{
    m_preferences.remove(u"homeApiSchemaVersion"_s);
}

QString AppSettings::cachedTrendingDataString() const
{
    return m_preferences.string(u"cachedTrendingDataString"_s);
}

void AppSettings::setCachedTrendingDataString(const QString &value)
{
    m_preferences.setString(u"cachedTrendingDataString"_s, value);
}

void AppSettings::resetCachedTrendingDataString()
{
    m_preferences.remove(u"cachedTrendingDataString"_s);
}

QByteArray AppSettings::cachedHomeCategories() const
{
    // Read as raw bytes, while the trending cache above is read as text. The bytes are not
    // checked, so the reader has to handle content it cannot decode.
    return m_preferences.data(u"cachedHomeCategories"_s);
}

void AppSettings::setCachedHomeCategories(const QByteArray &value)
{
    m_preferences.setData(u"cachedHomeCategories"_s, value);
}

void AppSettings::resetCachedHomeCategories()
{
    m_preferences.remove(u"cachedHomeCategories"_s);
}

void AppSettings::clearCachedHomeCategories()
{
    // Unlike the reset, this keeps the entry and writes it as text, although the setter writes the
    // same name as bytes. Code that reads the name from the store directly can thus meet either
    // type.
    m_preferences.setString(u"cachedHomeCategories"_s, QString());
}

QString AppSettings::lastDailyPickDate() const
{
    return m_preferences.string(u"lastDailyPickDate"_s);
}

void AppSettings::setLastDailyPickDate(const QString &value)
{
    m_preferences.setString(u"lastDailyPickDate"_s, value);
}

void AppSettings::resetLastDailyPickDate()
{
    m_preferences.remove(u"lastDailyPickDate"_s);
}

int AppSettings::lastMusicIndex() const
{
    // The index and its matching date lie under separate names and are written by separate calls.
    // A caller that moves to another item has to store both, or the index will be paired with an
    // old date.
    return int(m_preferences.integer(u"lastMusicIndex"_s, lastMusicIndexDefault));
}

void AppSettings::setLastMusicIndex(int value)
{
    m_preferences.setInteger(u"lastMusicIndex"_s, value);
}

void AppSettings::resetLastMusicIndex()
{
    m_preferences.remove(u"lastMusicIndex"_s);
}

int AppSettings::lastMeditateIndex() const
{
    return int(m_preferences.integer(u"lastMeditateIndex"_s, lastMeditateIndexDefault));
}

void AppSettings::setLastMeditateIndex(int value)
{
    m_preferences.setInteger(u"lastMeditateIndex"_s, value);
}

void AppSettings::resetLastMeditateIndex()
{
    m_preferences.remove(u"lastMeditateIndex"_s);
}

int AppSettings::lastStoryIndex() const
{
    return int(m_preferences.integer(u"lastStoryIndex"_s, lastStoryIndexDefault));
}

void AppSettings::setLastStoryIndex(int value)
{
    m_preferences.setInteger(u"lastStoryIndex"_s, value);
}

void AppSettings::resetLastStoryIndex()
{
    m_preferences.remove(u"lastStoryIndex"_s);
}

QString AppSettings::lastMusicDate() const
{
    // Text without a fixed format as far as this class is concerned; a comparison with today's
    // date works only if the caller formats both in the same way.
    return m_preferences.string(u"lastMusicDate"_s);
}

void AppSettings::setLastMusicDate(const QString &value)
{
    m_preferences.setString(u"lastMusicDate"_s, value);
}

void AppSettings::resetLastMusicDate()
{
    m_preferences.remove(u"lastMusicDate"_s);
}

QString AppSettings::lastMeditateDate() const
{
    return m_preferences.string(u"lastMeditateDate"_s);
}

void AppSettings::setLastMeditateDate(const QString &value)
{
    m_preferences.setString(u"lastMeditateDate"_s, value);
}

void AppSettings::resetLastMeditateDate()
{
    m_preferences.remove(u"lastMeditateDate"_s);
}

QString AppSettings::lastStoryDate() const
{
    return m_preferences.string(u"lastStoryDate"_s);
}

void AppSettings::setLastStoryDate(const QString &value)
{
    m_preferences.setString(u"lastStoryDate"_s, value);
}

void AppSettings::resetLastStoryDate()
{
    m_preferences.remove(u"lastStoryDate"_s);
}

void AppSettings::resetForAccountDeletion()
{
    // Has to be a named object: it lives until the method returns and so spans all the steps
    // below, whereas an unnamed one would be destroyed at the end of its own statement.
    const Preferences::DeferredWrite oneWrite(m_preferences);
    // The flags are written as false rather than removed, so the outcome does not depend on the
    // defaults in force. Settings not named in this method, such as the username and the play
    // count, keep their values.
    setHasFinishedOnboarding(false);
    setHasFinishedAccountDetailView(false);
    setReminderTime(QString());
    setIsNotificationSetup(false);
    // Names no version of Velmo writes any more, which older data may still hold.
    m_preferences.remove(u"notificationPermissionAsked"_s);
    // Neither of these two old names is in the notifiers table, so removing them emits no signal
    // of this class.
    m_preferences.remove(u"notificationSettings"_s);
    // Removed rather than overwritten, so the listening history of the deleted account does not
    // carry over to the next listener.
    resetResumePositions();
}

bool AppSettings::reduceMotion() const
{
    return m_preferences.boolean(u"reduceMotion"_s, reduceMotionDefault);
}

void AppSettings::setReduceMotion(bool value)
{
    m_preferences.setBool(u"reduceMotion"_s, value);
}

void AppSettings::resetReduceMotion()
{
    m_preferences.remove(u"reduceMotion"_s);
}

bool AppSettings::shareUsageStatistics() const
{
    // The default decides for listeners who have never chosen; an explicit false is stored and
    // outlasts a change of that default.
    return m_preferences.boolean(u"shareUsageStatistics"_s, shareUsageStatisticsDefault);
}

void AppSettings::setShareUsageStatistics(bool value)
{
    m_preferences.setBool(u"shareUsageStatistics"_s, value);
}

void AppSettings::resetShareUsageStatistics()
{
    m_preferences.remove(u"shareUsageStatistics"_s);
}

bool AppSettings::windowMaximized() const
{
    // Stored apart from the geometry, so a window can be maximised and still have a normal size to
    // return to.
    return m_preferences.boolean(u"windowMaximized"_s, false);
}

void AppSettings::setWindowMaximized(bool value)
{
    m_preferences.setBool(u"windowMaximized"_s, value);
}

void AppSettings::resetWindowMaximized()
{
    m_preferences.remove(u"windowMaximized"_s);
}

// Stored as "x,y,width,height"; anything else reads as unknown.
QRect AppSettings::windowGeometry() const
{
    // "10,20,800,600" gives a window of 800 by 600 at (10, 20). "10,20,800" has three parts and is
    // rejected.
    const QStringList parts = m_preferences.string(u"windowGeometry"_s).split(u',');
    if (parts.size() != 4)
        return {};
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Spaces around a number are accepted, and so are negative ones: a window on a screen to
        // the left of the main one has a negative x. A part such as "80a" clears ok and discards
        // the whole text.
        numbers[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect geometry(numbers[0], numbers[1], numbers[2], numbers[3]);
    // Four numbers are not enough: QRect counts as valid only with a width and height above 0, so
    // "10,20,0,600" also reads as unknown.
    return geometry.isValid() ? geometry : QRect();
}

void AppSettings::setWindowGeometry(const QRect &value)
{
    // Writes width and height, not the right and bottom edges, because the getter passes the
    // numbers to the QRect constructor in that order. An empty QRect is stored as "0,0,0,0", which
    // the getter reads back as unknown.
    m_preferences.setString(u"windowGeometry"_s,
        u"%1,%2,%3,%4"_s.arg(value.x()).arg(value.y()).arg(value.width()).arg(value.height()));
}

void AppSettings::resetWindowGeometry()
{
    m_preferences.remove(u"windowGeometry"_s);
}
