#pragma once

#include <QObject>
#include <QQmlEngine>
#include <chrono>

class AppSettings;
class Clock;
class ReviewRequest;

// When the home screen asks for a store rating and what the prompt's buttons do.
// The two flags say what the home screen shows; "showHomeRatingPopup" remembers for
// good that the prompt was answered or closed. The delays are one-shot and belong
// to this controller, not to a screen, so leaving a screen does not cancel them.
class RatingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the rating controller")
    Q_PROPERTY(bool isShowRatingPopup READ isShowRatingPopup WRITE setIsShowRatingPopup NOTIFY
            isShowRatingPopupChanged)
    Q_PROPERTY(bool isShowThanksForRatingView READ isShowThanksForRatingView WRITE
            setIsShowThanksForRatingView NOTIFY isShowThanksForRatingViewChanged)
    // Whether the screen that shows the prompt and the thank-you view is on screen.
    // Without it they would dim a window that has no card to close: one that falls
    // due meanwhile is dropped (the prompt is not answered, so a later listen asks
    // again), and one shown goes with its screen.
    Q_PROPERTY(bool hasPromptHost READ hasPromptHost WRITE setHasPromptHost NOTIFY hasPromptHostChanged)

public:
    static constexpr std::chrono::milliseconds triggerDelay { 1000 };
    static constexpr std::chrono::milliseconds reviewDelay { 300 };
    static constexpr std::chrono::milliseconds thanksDelay { 300 };

    RatingController(
        AppSettings &settings, ReviewRequest &reviewRequest, Clock &clock, QObject *parent = nullptr);

    [[nodiscard]] bool isShowRatingPopup() const { return m_isShowRatingPopup; }
    void setIsShowRatingPopup(bool shown);
    [[nodiscard]] bool isShowThanksForRatingView() const { return m_isShowThanksForRatingView; }
    void setIsShowThanksForRatingView(bool shown);
    [[nodiscard]] bool hasPromptHost() const { return m_hasPromptHost; }
    void setHasPromptHost(bool shown);

    // The player's rating action for listens started from the home screen: a
    // second later the prompt shows, unless it was answered before.
    Q_INVOKABLE void ratingPopupAction();
    // The prompt's close button.
    Q_INVOKABLE void backButtonAction();
    // The prompt's "5 Stars": a moment later the review request, then ratingAction().
    Q_INVOKABLE void rateFiveStars();
    // The listener rated: the prompt goes for good, the thank-you view follows.
    Q_INVOKABLE void ratingAction();
    // The thank-you view's "Continue".
    Q_INVOKABLE void continueAction();

    [[nodiscard]] bool wasAnswered() const;

signals:
    void isShowRatingPopupChanged();
    void isShowThanksForRatingViewChanged();
    void hasPromptHostChanged();

private:
    void markAnswered();

    bool m_isShowRatingPopup = false;
    bool m_isShowThanksForRatingView = false;
    bool m_hasPromptHost = true;
    AppSettings &m_settings;
    ReviewRequest &m_reviewRequest;
    Clock &m_clock;
};
