#include "rating/RatingController.h"

#include "platform/prefs/Preferences.h"
#include "rating/ReviewRequest.h"

#include <QTimer>

RatingController::RatingController(Preferences &preferences, ReviewRequest &reviewRequest, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_reviewRequest(reviewRequest)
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

bool RatingController::wasAnswered() const
{
    return m_preferences.boolean(answeredKey, false);
}

void RatingController::markAnswered()
{
    m_preferences.setBool(answeredKey, true);
}

void RatingController::ratingPopupAction()
{
    // The preference is read when the delay ends: an answer given meanwhile counts.
    QTimer::singleShot(triggerDelay, this, [this] {
        if (!wasAnswered())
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
    QTimer::singleShot(reviewDelay, this, [this] {
        m_reviewRequest.requestReview();
        ratingAction();
    });
}

void RatingController::ratingAction()
{
    setIsShowRatingPopup(false);
    markAnswered();
    QTimer::singleShot(thanksDelay, this, [this] { setIsShowThanksForRatingView(true); });
}

void RatingController::continueAction()
{
    setIsShowThanksForRatingView(false);
}
