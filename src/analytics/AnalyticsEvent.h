#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The cases of AnalyticsEvent, with their names known at run time so that screens
// can name them: `App.logEvent("homeDailyPicksTap")`.
class AnalyticsEventCase {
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
};

// The closed list of user actions Velmo reports. Three carry a value that becomes
// part of the event name; the names are exact, misspellings included, because the
// reports already in the analytics service use them.
class AnalyticsEvent {
public:
    using Kind = AnalyticsEventCase::Kind;

    AnalyticsEvent() = default;
    explicit AnalyticsEvent(Kind kind)
        : m_kind(kind)
    {
    }

    [[nodiscard]] static AnalyticsEvent accountDetailUserName(const QString &name);
    [[nodiscard]] static AnalyticsEvent shareStreack(int streakCount);
    [[nodiscard]] static AnalyticsEvent deleteAccount(const QString &name);
    // A case without a value by its name in the code ("homeDailyPicksTap"); none for
    // an unknown name or a case that needs a value.
    [[nodiscard]] static std::optional<AnalyticsEvent> withoutValue(const QString &caseName);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The name sent to the analytics service; a value is inserted unchanged.
    [[nodiscard]] QString eventName() const;

private:
    Kind m_kind = Kind::onboardingStart;
    QString m_text;
    int m_number = 0;
};
