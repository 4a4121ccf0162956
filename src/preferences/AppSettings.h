#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRect>
#include <QStringList>

class Preferences;

// Everything Velmo keeps between launches, one typed property per stored key: the
// property's name is the key in the preferences file, its default is here and
// nowhere else. Writing a property stores it at once; every reader of the same
// preferences sees the change through the property's signal, whoever wrote it.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one settings object")
    Q_PROPERTY(QString username READ username WRITE setUsername RESET resetUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString mainReasonForSleep READ mainReasonForSleep WRITE setMainReasonForSleep RESET
            resetMainReasonForSleep NOTIFY mainReasonForSleepChanged)
    Q_PROPERTY(QString selectedGenderVoice READ selectedGenderVoice WRITE setSelectedGenderVoice RESET
            resetSelectedGenderVoice NOTIFY selectedGenderVoiceChanged)
    Q_PROPERTY(
        QString fallSleep READ fallSleep WRITE setFallSleep RESET resetFallSleep NOTIFY fallSleepChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory RESET
            resetSelectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString refresshedMorning READ refresshedMorning WRITE setRefresshedMorning RESET
            resetRefresshedMorning NOTIFY refresshedMorningChanged)
    Q_PROPERTY(QString disruptSleep READ disruptSleep WRITE setDisruptSleep RESET resetDisruptSleep NOTIFY
            disruptSleepChanged)
    Q_PROPERTY(
        QString helpVelmo READ helpVelmo WRITE setHelpVelmo RESET resetHelpVelmo NOTIFY helpVelmoChanged)
    Q_PROPERTY(bool hasFinishedOnboarding READ hasFinishedOnboarding WRITE setHasFinishedOnboarding RESET
            resetHasFinishedOnboarding NOTIFY hasFinishedOnboardingChanged)
    Q_PROPERTY(bool hasFinishedAccountDetailView READ hasFinishedAccountDetailView WRITE
            setHasFinishedAccountDetailView RESET resetHasFinishedAccountDetailView NOTIFY
                hasFinishedAccountDetailViewChanged)
    Q_PROPERTY(QString reminderTime READ reminderTime WRITE setReminderTime RESET resetReminderTime NOTIFY
            reminderTimeChanged)
    Q_PROPERTY(bool isNotificationSetup READ isNotificationSetup WRITE setIsNotificationSetup RESET
            resetIsNotificationSetup NOTIFY isNotificationSetupChanged)
    Q_PROPERTY(bool showHomeRatingPopup READ showHomeRatingPopup WRITE setShowHomeRatingPopup RESET
            resetShowHomeRatingPopup NOTIFY showHomeRatingPopupChanged)
    Q_PROPERTY(int totalPlayCount READ totalPlayCount WRITE setTotalPlayCount RESET resetTotalPlayCount NOTIFY
            totalPlayCountChanged)
    Q_PROPERTY(QStringList playedStories READ playedStories WRITE setPlayedStories RESET resetPlayedStories
            NOTIFY playedStoriesChanged)
    Q_PROPERTY(QString resumePositions READ resumePositions WRITE setResumePositions RESET
            resetResumePositions NOTIFY resumePositionsChanged)
    Q_PROPERTY(int sleepTimerMinutes READ sleepTimerMinutes WRITE setSleepTimerMinutes RESET
            resetSleepTimerMinutes NOTIFY sleepTimerMinutesChanged)
    Q_PROPERTY(int sleepTimerFadeSeconds READ sleepTimerFadeSeconds WRITE setSleepTimerFadeSeconds RESET
            resetSleepTimerFadeSeconds NOTIFY sleepTimerFadeSecondsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY
            reduceMotionChanged)
    Q_PROPERTY(bool shareUsageStatistics READ shareUsageStatistics WRITE setShareUsageStatistics RESET
            resetShareUsageStatistics NOTIFY shareUsageStatisticsChanged)
    Q_PROPERTY(double lastHomeDataRefreshDate READ lastHomeDataRefreshDate WRITE setLastHomeDataRefreshDate
            RESET resetLastHomeDataRefreshDate NOTIFY lastHomeDataRefreshDateChanged)
    Q_PROPERTY(int homeApiSchemaVersion READ homeApiSchemaVersion WRITE setHomeApiSchemaVersion RESET
            resetHomeApiSchemaVersion NOTIFY homeApiSchemaVersionChanged)
    Q_PROPERTY(
        QString cachedTrendingDataString READ cachedTrendingDataString WRITE setCachedTrendingDataString RESET
            resetCachedTrendingDataString NOTIFY cachedTrendingDataStringChanged)
    Q_PROPERTY(QByteArray cachedHomeCategories READ cachedHomeCategories WRITE setCachedHomeCategories RESET
            resetCachedHomeCategories NOTIFY cachedHomeCategoriesChanged)
    Q_PROPERTY(QString lastDailyPickDate READ lastDailyPickDate WRITE setLastDailyPickDate RESET
            resetLastDailyPickDate NOTIFY lastDailyPickDateChanged)
    Q_PROPERTY(int lastMusicIndex READ lastMusicIndex WRITE setLastMusicIndex RESET resetLastMusicIndex NOTIFY
            lastMusicIndexChanged)
    Q_PROPERTY(int lastMeditateIndex READ lastMeditateIndex WRITE setLastMeditateIndex RESET
            resetLastMeditateIndex NOTIFY lastMeditateIndexChanged)
    Q_PROPERTY(int lastStoryIndex READ lastStoryIndex WRITE setLastStoryIndex RESET resetLastStoryIndex NOTIFY
            lastStoryIndexChanged)
    Q_PROPERTY(QString lastMusicDate READ lastMusicDate WRITE setLastMusicDate RESET resetLastMusicDate NOTIFY
            lastMusicDateChanged)
    Q_PROPERTY(QString lastMeditateDate READ lastMeditateDate WRITE setLastMeditateDate RESET
            resetLastMeditateDate NOTIFY lastMeditateDateChanged)
    Q_PROPERTY(QString lastStoryDate READ lastStoryDate WRITE setLastStoryDate RESET resetLastStoryDate NOTIFY
            lastStoryDateChanged)
    // Velmo's own: whether the window was last maximised.
    Q_PROPERTY(bool windowMaximized READ windowMaximized WRITE setWindowMaximized RESET resetWindowMaximized
            NOTIFY windowMaximizedChanged)
    // Velmo's own: where the window was last; see windowGeometry() below.
    Q_PROPERTY(QRect windowGeometry READ windowGeometry WRITE setWindowGeometry RESET resetWindowGeometry
            NOTIFY windowGeometryChanged)

public:
    explicit AppSettings(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] Preferences &preferences() const { return m_preferences; }

    // The listener's name from the account step.
    [[nodiscard]] QString username() const;
    void setUsername(const QString &value);
    // Removes the key: it reads as the default again.
    void resetUsername();
    // Shown on the account screen.
    [[nodiscard]] QString mainReasonForSleep() const;
    void setMainReasonForSleep(const QString &value);
    void resetMainReasonForSleep();
    // The narrator voice's raw value; "" until one is chosen.
    [[nodiscard]] QString selectedGenderVoice() const;
    void setSelectedGenderVoice(const QString &value);
    void resetSelectedGenderVoice();
    // The quiz answers, by the chosen option's title.
    [[nodiscard]] QString fallSleep() const;
    void setFallSleep(const QString &value);
    void resetFallSleep();
    [[nodiscard]] QString selectedCategory() const;
    void setSelectedCategory(const QString &value);
    void resetSelectedCategory();
    [[nodiscard]] QString refresshedMorning() const;
    void setRefresshedMorning(const QString &value);
    void resetRefresshedMorning();
    [[nodiscard]] QString disruptSleep() const;
    void setDisruptSleep(const QString &value);
    void resetDisruptSleep();
    [[nodiscard]] QString helpVelmo() const;
    void setHelpVelmo(const QString &value);
    void resetHelpVelmo();
    // Where the root screen starts.
    static constexpr bool hasFinishedOnboardingDefault = false;
    [[nodiscard]] bool hasFinishedOnboarding() const;
    void setHasFinishedOnboarding(bool value);
    void resetHasFinishedOnboarding();
    static constexpr bool hasFinishedAccountDetailViewDefault = false;
    [[nodiscard]] bool hasFinishedAccountDetailView() const;
    void setHasFinishedAccountDetailView(bool value);
    void resetHasFinishedAccountDetailView();
    // "HH:mm" (24-hour, two digits each); empty: no time was ever chosen.
    [[nodiscard]] QString reminderTime() const;
    void setReminderTime(const QString &value);
    void resetReminderTime();
    // The daily reminder was scheduled after permission was granted.
    static constexpr bool isNotificationSetupDefault = false;
    [[nodiscard]] bool isNotificationSetup() const;
    void setIsNotificationSetup(bool value);
    void resetIsNotificationSetup();
    // The rating prompt was answered or closed, for good.
    static constexpr bool showHomeRatingPopupDefault = false;
    [[nodiscard]] bool showHomeRatingPopup() const;
    void setShowHomeRatingPopup(bool value);
    void resetShowHomeRatingPopup();
    // Counted listens of distinct items, and which items.
    static constexpr int totalPlayCountDefault = 0;
    [[nodiscard]] int totalPlayCount() const;
    void setTotalPlayCount(int value);
    void resetTotalPlayCount();
    [[nodiscard]] QStringList playedStories() const;
    void setPlayedStories(const QStringList &value);
    void resetPlayedStories();
    // Where listening to each item stopped (JSON text).
    [[nodiscard]] QString resumePositions() const;
    void setResumePositions(const QString &value);
    void resetResumePositions();
    // The sleep timer's last choice; -1: none yet.
    static constexpr int sleepTimerMinutesDefault = -1;
    [[nodiscard]] int sleepTimerMinutes() const;
    void setSleepTimerMinutes(int value);
    void resetSleepTimerMinutes();
    // Velmo's own: the ambient sky stands still.
    static constexpr bool reduceMotionDefault = false;
    [[nodiscard]] bool reduceMotion() const;
    void setReduceMotion(bool value);
    void resetReduceMotion();
    // Velmo's own: whether analytics events are uploaded; off, they are only
    // written to the console.
    static constexpr bool shareUsageStatisticsDefault = true;
    [[nodiscard]] bool shareUsageStatistics() const;
    void setShareUsageStatistics(bool value);
    void resetShareUsageStatistics();
    // The sleep timer's fade-out; the timer's own default.
    static constexpr int sleepTimerFadeSecondsDefault = 30;
    [[nodiscard]] int sleepTimerFadeSeconds() const;
    void setSleepTimerFadeSeconds(int value);
    void resetSleepTimerFadeSeconds();
    // The catalogue's weekly refresh: seconds since the epoch, 0 for never.
    static constexpr double lastHomeDataRefreshDateDefault = 0;
    [[nodiscard]] double lastHomeDataRefreshDate() const;
    void setLastHomeDataRefreshDate(double value);
    void resetLastHomeDataRefreshDate();
    static constexpr int homeApiSchemaVersionDefault = 0;
    [[nodiscard]] int homeApiSchemaVersion() const;
    void setHomeApiSchemaVersion(int value);
    void resetHomeApiSchemaVersion();
    // The home feed's drawn selections.
    [[nodiscard]] QString cachedTrendingDataString() const;
    void setCachedTrendingDataString(const QString &value);
    void resetCachedTrendingDataString();
    [[nodiscard]] QByteArray cachedHomeCategories() const;
    void setCachedHomeCategories(const QByteArray &value);
    void resetCachedHomeCategories();
    // Cleared as stored data has it, as empty text; reads as no cache.
    void clearCachedHomeCategories();
    // The daily picks' rotation.
    [[nodiscard]] QString lastDailyPickDate() const;
    void setLastDailyPickDate(const QString &value);
    void resetLastDailyPickDate();
    static constexpr int lastMusicIndexDefault = 0;
    [[nodiscard]] int lastMusicIndex() const;
    void setLastMusicIndex(int value);
    void resetLastMusicIndex();
    static constexpr int lastMeditateIndexDefault = 0;
    [[nodiscard]] int lastMeditateIndex() const;
    void setLastMeditateIndex(int value);
    void resetLastMeditateIndex();
    static constexpr int lastStoryIndexDefault = 0;
    [[nodiscard]] int lastStoryIndex() const;
    void setLastStoryIndex(int value);
    void resetLastStoryIndex();
    [[nodiscard]] QString lastMusicDate() const;
    void setLastMusicDate(const QString &value);
    void resetLastMusicDate();
    [[nodiscard]] QString lastMeditateDate() const;
    void setLastMeditateDate(const QString &value);
    void resetLastMeditateDate();
    [[nodiscard]] QString lastStoryDate() const;
    void setLastStoryDate(const QString &value);
    void resetLastStoryDate();

    // Settings' "Delete account": the onboarding and reminder state, the notification
    // prompt's answers and the resume positions go; the name, voice and quiz answers stay.
    void resetForAccountDeletion();

signals:
    void usernameChanged();
    void mainReasonForSleepChanged();
    void selectedGenderVoiceChanged();
    void fallSleepChanged();
    void selectedCategoryChanged();
    void refresshedMorningChanged();
    void disruptSleepChanged();
    void helpVelmoChanged();
    void hasFinishedOnboardingChanged();
    void hasFinishedAccountDetailViewChanged();
    void reminderTimeChanged();
    void isNotificationSetupChanged();
    void reduceMotionChanged();
    void shareUsageStatisticsChanged();
    void showHomeRatingPopupChanged();
    void totalPlayCountChanged();
    void playedStoriesChanged();
    void resumePositionsChanged();
    void sleepTimerMinutesChanged();
    void sleepTimerFadeSecondsChanged();
    void lastHomeDataRefreshDateChanged();
    void homeApiSchemaVersionChanged();
    void cachedTrendingDataStringChanged();
    void cachedHomeCategoriesChanged();
    void lastDailyPickDateChanged();
    void lastMusicIndexChanged();
    void lastMeditateIndexChanged();
    void lastStoryIndexChanged();
    void lastMusicDateChanged();
    void lastMeditateDateChanged();
    void lastStoryDateChanged();

public:
    // Velmo's own: where the window was last, in points; null until it is known.
    // Kept beside the geometry, which stays the size to return to from maximised.
    [[nodiscard]] bool windowMaximized() const;
    void setWindowMaximized(bool value);
    void resetWindowMaximized();

    [[nodiscard]] QRect windowGeometry() const;
    void setWindowGeometry(const QRect &value);
    void resetWindowGeometry();

signals:
    void windowGeometryChanged();
    void windowMaximizedChanged();

private:
    void keyChanged(const QString &key);

    Preferences &m_preferences;
};
