#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The closed list of user actions Velmo reports. Three carry a value that becomes
// part of the event name; the names are exact, misspellings included, because the
// reports already in the analytics service use them.
class AnalyticsEvent {
    Q_GADGET

public:
    enum class Kind {
        // With a value.
        accountDetailUserName,
        shareStreack,
        deleteAccount,
        // Without one, in declaration order.
        onboardingStart,
        skipNotification,
        homeTrandingTopicTap,
        homeDailyPicksTap,
        homeStoryToRelaxTap,
        homeStopFeelingAnxiousTap,
        homeMusicToUnwindTap,
        sleepStoryHomeTap,
        sleepStoryCategoryTap,
        sleepStoryCategoryDetailTap,
        sleepStorySearchTap,
        sleepStorySearchDetailTap,
        sleepMeditationHomeTap,
        sleepMeditationCategoryTap,
        sleepMeditationCategoryDetailTap,
        sleepMeditationSearchTap,
        sleepMeditaionSearhDetailTap,
        sleepMusicHomeTap,
        sleepMusicCategoryTap,
        sleepMusicCategoryDetailTap,
        sleepMusicSearchTap,
        sleepMusicSearchDetailTap,
        forceUpdateTap,
    };
    Q_ENUM(Kind)

    AnalyticsEvent() = default;
    explicit AnalyticsEvent(Kind kind)
        : m_kind(kind)
    {
    }

    [[nodiscard]] static AnalyticsEvent accountDetailUserName(const QString &name);
    [[nodiscard]] static AnalyticsEvent shareStreack(int streakCount);
    [[nodiscard]] static AnalyticsEvent deleteAccount(const QString &name);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The name sent to the analytics service; a value is inserted unchanged.
    [[nodiscard]] QString eventName() const;

private:
    Kind m_kind = Kind::onboardingStart;
    QString m_text;
    int m_number = 0;
};

// The cases, for screens: `AnalyticsEvent.homeDailyPicksTap`.
struct AnalyticsEventForeign {
    Q_GADGET
    QML_FOREIGN(AnalyticsEvent)
    QML_NAMED_ELEMENT(AnalyticsEvent)
    QML_UNCREATABLE("Screens log events through App.logEvent")
};
