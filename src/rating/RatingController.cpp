/*
 * Drives two visibility flags from listens and button presses, and keeps the answer in the
 * settings, so it outlasts the controller. Steps that show something wait on the clock and check
 * the state when they fire, not when they are requested.
 */
#include "rating/RatingController.h"

#include "platform/calendar/Clock.h"
#include "preferences/AppSettings.h"
#include "rating/ReviewRequest.h"

RatingController::RatingController(
    AppSettings &settings, ReviewRequest &reviewRequest, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_reviewRequest(reviewRequest)
    , m_clock(clock)
{
}

void RatingController::setIsShowRatingPopup(bool shown)
{
    if (m_isShowRatingPopup == shown)
        return;
    m_isShowRatingPopup = shown;
    emit isShowRatingPopupChanged();
}

void RatingController::setIsShowThanksForRatingView(bool shown)
{
    if (m_isShowThanksForRatingView == shown)
        return;
    m_isShowThanksForRatingView = shown;
    emit isShowThanksForRatingViewChanged();
}

void RatingController::setHasPromptHost(bool shown)
{
    if (m_hasPromptHost == shown)
        return;
    m_hasPromptHost = shown;
    // Both flags drop before hasPromptHostChanged is emitted, so its handlers already find them
    // false.
    if (!shown) {
        setIsShowRatingPopup(false);
        setIsShowThanksForRatingView(false);
    }
    emit hasPromptHostChanged();
}

bool RatingController::wasAnswered() const
{
    return m_settings.showHomeRatingPopup();
}

void RatingController::markAnswered()
{
    m_settings.setShowHomeRatingPopup(true);
}

void RatingController::ratingPopupAction()
{
    // The preference is read when the delay ends: an answer given meanwhile counts.
    m_clock.callAfter(triggerDelay, this, [this] {
        // Two listens within a second queue two calls; the second finds the popup already shown
        // and emits nothing, or finds it answered and stops.
        if (!wasAnswered() && m_hasPromptHost)
            setIsShowRatingPopup(true);
    });
}

void RatingController::backButtonAction()
{
    setIsShowRatingPopup(false);
    markAnswered();
}

void RatingController::rateFiveStars()
{
    // The prompt stays up for these 300 ms; the thank-you view follows about 600 ms after the
    // press.
    m_clock.callAfter(reviewDelay, this, [this] {
        m_reviewRequest.requestReview();
        ratingAction();
    });
}

void RatingController::ratingAction()
{
    setIsShowRatingPopup(false);
    // Stored before the wait, so losing the host meanwhile costs only the thank-you view, not the
    // answer.
    markAnswered();
    m_clock.callAfter(thanksDelay, this, [this] {
        if (m_hasPromptHost)
            setIsShowThanksForRatingView(true);
    });
}

void RatingController::continueAction()
{
    setIsShowThanksForRatingView(false);
}
