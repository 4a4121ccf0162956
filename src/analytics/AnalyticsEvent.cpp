/*
 * Turns user actions into the names reported for them. The three factories pair a kind with the
 * single payload its name needs, text or number, while withoutValue() finds a kind by its case
 * name and refuses those three. eventName() later picks the text by kind and reads the payload
 * only for those three, so the factories, the refusal list and the switch have to agree on which
 * kinds carry a value.
 */
#include "analytics/AnalyticsEvent.h"

#include <QMetaEnum>

using namespace Qt::StringLiterals;

AnalyticsEvent AnalyticsEvent::accountDetailUserName(const QString &name)
{
    AnalyticsEvent event(Kind::accountDetailUserName);
    event.m_text = name;
    return event;
}

AnalyticsEvent AnalyticsEvent::shareStreack(int streakCount)
{
    AnalyticsEvent event(Kind::shareStreack);
    event.m_number = streakCount;
    return event;
}

AnalyticsEvent AnalyticsEvent::deleteAccount(const QString &name)
{
    AnalyticsEvent event(Kind::deleteAccount);
    event.m_text = name;
    return event;
}

std::optional<AnalyticsEvent> AnalyticsEvent::withoutValue(const QString &caseName)
{
    bool known = false;
    // For a name it does not find, keyToValue() returns -1, which matches no kind, so the flag has
    // to be tested before the cast value is used.
    const int value = QMetaEnum::fromType<Kind>().keyToValue(caseName.toUtf8().constData(), &known);
    const auto kind = Kind(value);
    // Made here, a kind with a value would keep the default payload: "shareStreack" would be
    // reported as share_0_strack. A new kind with a value must be added to this test.
    if (!known || kind == Kind::accountDetailUserName || kind == Kind::shareStreack
        || kind == Kind::deleteAccount)
        return std::nullopt;
    return AnalyticsEvent(kind);
}

QString AnalyticsEvent::eventName() const
{
    // There is no default label, so compilers that check switches over enums can warn about a new
    // kind left without a name.
    switch (m_kind) {
    case Kind::accountDetailUserName:
        return m_text + u"_account_detail"_s;
    case Kind::shareStreack:
        // A streak of 7 gives share_7_strack.
        return u"share_"_s + QString::number(m_number) + u"_strack"_s;
    case Kind::deleteAccount:
        return u"delete_"_s + m_text + u"_account"_s;
    case Kind::onboardingStart:
        return u"onboarding_start"_s;
    case Kind::skipNotification:
        return u"skip_notification"_s;
    case Kind::homeTrandingTopicTap:
        return u"home_tranding_topic_tap"_s;
    case Kind::homeDailyPicksTap:
        return u"home_daily_picks_tap"_s;
    case Kind::homeStoryToRelaxTap:
        return u"home_story_to_relax_tap"_s;
    case Kind::homeStopFeelingAnxiousTap:
        return u"home_stop_feeling_anxious_tap"_s;
    case Kind::homeMusicToUnwindTap:
        return u"home_music_to_unwind_tap"_s;
    case Kind::sleepStoryHomeTap:
        return u"sleep_story_home_tap"_s;
    case Kind::sleepStoryCategoryTap:
        return u"sleep_story_category_tap"_s;
    case Kind::sleepStoryCategoryDetailTap:
        return u"sleep_story_category_detail_tap"_s;
    case Kind::sleepStorySearchTap:
        return u"sleep_story_search_tap"_s;
    case Kind::sleepStorySearchDetailTap:
        return u"sleep_story_seatch_detail_tap"_s;
    case Kind::sleepMeditationHomeTap:
        return u"sleep_mediation_home_tap"_s;
    case Kind::sleepMeditationCategoryTap:
        return u"sleep_meditation_category_tap"_s;
    case Kind::sleepMeditationCategoryDetailTap:
        return u"sleep_meditation_category_detail_tap"_s;
    case Kind::sleepMeditationSearchTap:
        return u"sleep_meditation_search_tap"_s;
    case Kind::sleepMeditaionSearhDetailTap:
        return u"sleep_meditation_search_detail_tap"_s;
    case Kind::sleepMusicHomeTap:
        return u"sleep_music_home_tap"_s;
    case Kind::sleepMusicCategoryTap:
        return u"sleep_music_category_tap"_s;
    case Kind::sleepMusicCategoryDetailTap:
        return u"sleep_music_category_detail_tap"_s;
    case Kind::sleepMusicSearchTap:
        return u"sleep_music_search_tap"_s;
    case Kind::sleepMusicSearchDetailTap:
        return u"sleep_music_search_detail_tap"_s;
    case Kind::forceUpdateTap:
        return u"force_update_tap"_s;
    }
    // Reached only when m_kind holds a number outside the enum; the name is then a null string.
    return {};
}
