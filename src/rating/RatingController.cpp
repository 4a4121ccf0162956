#include "RatingController.h"

#include "ReviewRequest.h"
#include "catalogue/HomeViewModel.h"
#include "platform/prefs/Preferences.h"

#include <QTimer>

RatingController::RatingController(
    HomeViewModel &homeViewModel, Preferences &preferences, ReviewRequest &reviewRequest, QObject *parent)
    : QObject(parent)
    , m_homeViewModel(homeViewModel)
    , m_preferences(preferences)
    , m_reviewRequest(reviewRequest)
{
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
            m_homeViewModel.setIsShowRatingPopup(true);
    });
}

void RatingController::backButtonAction()
{
    m_homeViewModel.setIsShowRatingPopup(false);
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
    m_homeViewModel.setIsShowRatingPopup(false);
    markAnswered();
    QTimer::singleShot(thanksDelay, this, [this] { m_homeViewModel.setIsShowThanksForRatingView(true); });
}

void RatingController::continueAction()
{
    m_homeViewModel.setIsShowThanksForRatingView(false);
}
