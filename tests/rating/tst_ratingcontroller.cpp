/*
 * Drives the rating prompt through its life: trigger, delay, answer, request for a review and
 * thanks. Time comes from a virtual clock that the tests move by hand, so delays are checked to
 * the millisecond without waiting. Signals of the controller and the review request are written to
 * a timeline, which lets tests check order and distance as well as the final state. The objects
 * are built anew for each test on a fresh directory, while the clock is shared and simply runs on.
 * One test loads the real QML views and clicks their buttons.
 */
#include "app/AppModels.h"
#include "catalogue/APIManager.h"
#include "catalogue/HomeViewModel.h"
#include "catalogue/PersistenceController.h"
#include "platform/calendar/Clock.h"
#include "platform/console/Console.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "rating/RatingController.h"
#include "rating/ReviewRequest.h"
#include "support/QuickInput.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Makes the views under qrc:/Velmo/ and their types available when the module is linked
// statically.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

// What happened, in order, with the milliseconds of the virtual clock since the
// start of the step.
struct Timeline {
    // Must be set before restart() or note() is called, since both read the time through it.
    const Clock *clock = nullptr;
    QDateTime start;
    QStringList events;
    // Runs parallel to the events: the entry at an index is the time of the event at that index.
    // Whoever clears one list has to clear the other.
    QList<qint64> times;

    // Moves the zero point only. Events already noted stay in the lists with their old times.
    void restart() { start = clock->now(); }
    void note(const QString &event)
    {
        events.append(event);
        times.append(start.msecsTo(clock->now()));
    }
    // Gives the time of the first event with this name. For an unknown name indexOf returns -1,
    // and value() then falls back to -1 as well, so a missing event cannot be mistaken for one at
    // time 0.
    [[nodiscard]] qint64 at(const QString &event) const { return times.value(events.indexOf(event), -1); }
};

// Searches the visual tree depth first and returns the first match. The root itself is not
// compared, and a null root, as after a view failed to load, gives null.
QQuickItem *itemNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

class TestRatingController : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, since fonts are registered for the whole application and
    // not for one view.
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    void init()
    {
        // Comes first because the database and the preferences file are both created inside this
        // directory.
        m_dir.emplace();
        QString error;
        m_store = PersistenceController::open(m_dir->filePath(u"Velmo.sqlite"_s), &error);
        // A failure in init() makes Qt skip the test body, so the tests need not check these
        // pointers again.
        QVERIFY2(m_store, qPrintable(error));
        m_preferences = std::make_unique<Preferences>(preferencesFile());
        // From here on the objects are handed references to ones made earlier, so the order cannot
        // be changed freely, and cleanup() takes them down the other way round.
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        m_api = std::make_unique<APIManager>();
        m_home = std::make_unique<HomeViewModel>(
            *m_store, *m_api, *m_settings, m_clock, Calendar(u"en_US"_s, u"UTC"_s));
        m_review = std::make_unique<ReviewRequest>();
        m_controller = std::make_unique<RatingController>(*m_settings, *m_review, m_clock);

        // The fresh timeline has no clock, so the clock is set before restart() uses it. The zero
        // point is needed because the shared clock has already been moved by earlier tests.
        m_timeline = {};
        m_timeline.clock = &m_clock;
        m_timeline.restart();
        // The connection ends when the controller is destroyed in cleanup(), so events are not
        // noted twice in the next test. The state is read when the signal arrives, which turns one
        // signal into two kinds of event.
        connect(m_controller.get(), &RatingController::isShowRatingPopupChanged, this, [this] {
            m_timeline.note(m_controller->isShowRatingPopup() ? u"prompt shown"_s : u"prompt gone"_s);
        });
        connect(m_controller.get(), &RatingController::isShowThanksForRatingViewChanged, this, [this] {
            m_timeline.note(m_controller->isShowThanksForRatingView() ? u"thanks shown"_s : u"thanks gone"_s);
        });
        connect(
            m_review.get(), &ReviewRequest::reviewRequested, this, [this] { m_timeline.note(u"review"_s); });
    }

    void cleanup()
    {
        // Users go before what they use, and the directory goes last, once nothing holds a file in
        // it open.
        m_controller.reset();
        m_review.reset();
        m_home.reset();
        m_api.reset();
        m_settings.reset();
        m_preferences.reset();
        m_store.reset();
        m_dir.reset();
    }

    void theTriggerShowsThePromptASecondLater()
    {
        m_controller->ratingPopupAction();
        QVERIFY(!m_controller->isShowRatingPopup());
        // Tests both sides of the limit: still hidden at 999 ms, shown at 1000 ms.
        m_clock.advance(999);
        QVERIFY(!m_controller->isShowRatingPopup());
        m_clock.advance(1);
        QVERIFY(m_controller->isShowRatingPopup());
        QCOMPARE(m_timeline.at(u"prompt shown"_s), 1000);
        // Showing the prompt does not count as an answer; only closing or rating does.
        QVERIFY(!m_controller->wasAnswered());
    }

    void anAnsweredPromptNeverComesBack_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("closed") << u"close"_s;
        QTest::newRow("rated") << u"rate"_s;
    }

    void anAnsweredPromptNeverComesBack()
    {
        QFETCH(QString, answer);
        m_controller->ratingPopupAction();
        m_clock.advance(RatingController::triggerDelay);
        QVERIFY(m_controller->isShowRatingPopup());
        if (answer == u"close"_s)
            m_controller->backButtonAction();
        else
            m_controller->rateFiveStars();
        // Matters for the rated row, where the card stays up for this long after the tap. A closed
        // prompt is gone already.
        m_clock.advance(RatingController::reviewDelay);
        QVERIFY(!m_controller->isShowRatingPopup());
        QVERIFY(m_controller->wasAnswered());

        // The answer is kept for the next start of the application.
        Preferences reopened(preferencesFile());
        QCOMPARE(reopened.boolean(u"showHomeRatingPopup"_s), true);
        AppSettings reopenedSettings(reopened);
        // Stands for the next start: it gets its own settings, read from the file, but shares the
        // clock. Both controllers are triggered, so the memory and the file are each shown to hold
        // the answer.
        RatingController later(reopenedSettings, *m_review, m_clock);
        later.ratingPopupAction();
        m_controller->ratingPopupAction();
        // Longer than the 1000 ms after which an unanswered prompt would have appeared.
        m_clock.advance(1500);
        QVERIFY(!m_controller->isShowRatingPopup());
        QVERIFY(!later.isShowRatingPopup());
    }

    void anAnswerDuringTheDelayCounts()
    {
        m_controller->ratingPopupAction();
        m_clock.advance(500);
        m_controller->backButtonAction();
        // 500 and 800 make 1300 ms, past the moment the prompt was due. The empty queue shows that
        // no delayed call is left that could bring it up later.
        m_clock.advance(800);
        QVERIFY(!m_controller->isShowRatingPopup());
        QCOMPARE(m_clock.pendingCalls(), 0);
    }

    // Without the screen that shows it nothing may dim the window: a prompt or a
    // thank-you falling due then is dropped, one shown goes with the screen, and
    // the prompt stays unanswered so that a later listen asks again.
    void nothingShowsWithoutItsScreen_data()
    {
        // The first column picks the moment at which the screen goes away. Only the last row has
        // given an answer by then, so only there is the controller expected to stay silent
        // afterwards.
        QTest::addColumn<QString>("leaves");
        QTest::addColumn<bool>("answered");
        QTest::newRow("before the prompt falls due") << u"before prompt"_s << false;
        QTest::newRow("while the prompt shows") << u"during prompt"_s << false;
        QTest::newRow("before the thanks fall due") << u"before thanks"_s << true;
    }

    void nothingShowsWithoutItsScreen()
    {
        QFETCH(QString, leaves);
        QFETCH(bool, answered);
        m_controller->ratingPopupAction();
        if (leaves == u"before prompt"_s)
            m_controller->setHasPromptHost(false);
        m_clock.advance(RatingController::triggerDelay);
        if (leaves == u"during prompt"_s) {
            QVERIFY(m_controller->isShowRatingPopup());
            m_controller->setHasPromptHost(false);
        }
        if (leaves == u"before thanks"_s) {
            // Called directly instead of rateFiveStars(), so there is no review delay to sit
            // through, and waiting for the thanks delay is enough to reach the moment the thanks
            // would be due.
            m_controller->ratingAction();
            m_controller->setHasPromptHost(false);
            m_clock.advance(RatingController::thanksDelay);
        }
        QVERIFY(!m_controller->isShowRatingPopup());
        QVERIFY(!m_controller->isShowThanksForRatingView());
        QCOMPARE(m_controller->wasAnswered(), answered);

        // Back on that screen, the next counted listen asks as before (unless answered).
        m_controller->setHasPromptHost(true);
        QVERIFY(!m_controller->isShowRatingPopup());
        m_controller->ratingPopupAction();
        m_clock.advance(RatingController::triggerDelay);
        // For the two unanswered rows the prompt must appear; after the rating it must not.
        QCOMPARE(m_controller->isShowRatingPopup(), !answered);
    }

    void closingNeverShowsTheThanks()
    {
        // Shows the prompt at once, without the trigger and its delay.
        m_controller->setIsShowRatingPopup(true);
        m_controller->backButtonAction();
        QVERIFY(!m_controller->isShowRatingPopup());
        QCOMPARE(m_preferences->boolean(u"showHomeRatingPopup"_s), true);
        // Three times the 300 ms after which the thanks follow a five-star rating.
        m_clock.advance(900);
        QVERIFY(!m_controller->isShowThanksForRatingView());
        QVERIFY(!m_timeline.events.contains(u"review"_s));
    }

    void fiveStarsAsksForAReviewThenThanks()
    {
        Console::Capture console;
        m_controller->setIsShowRatingPopup(true);
        // Showing the prompt has already been noted. Both lists are emptied and the zero point is
        // moved, so the times below count from the tap on the stars.
        m_timeline.events.clear();
        m_timeline.times.clear();
        m_timeline.restart();
        m_controller->rateFiveStars();
        // The card stays for a moment.
        QVERIFY(m_controller->isShowRatingPopup());
        // Both delays pass in one step, yet the events carry different times. The clock therefore
        // has to stop at each due call, including the thanks, which fall due after the prompt has
        // gone.
        m_clock.advance(RatingController::reviewDelay + RatingController::thanksDelay);
        QVERIFY(m_controller->isShowThanksForRatingView());

        // The review is asked for while the card is still up. The review comes 300 ms after the
        // tap, and the thanks 300 ms after the card has gone.
        QCOMPARE(m_timeline.events, (QStringList { u"review"_s, u"prompt gone"_s, u"thanks shown"_s }));
        QCOMPARE(m_timeline.at(u"review"_s), 300);
        QCOMPARE(m_timeline.at(u"thanks shown"_s) - m_timeline.at(u"prompt gone"_s), 300);
        QCOMPARE(m_preferences->boolean(u"showHomeRatingPopup"_s), true);
        QCOMPARE(console.lines().size(), 1);

        m_controller->continueAction();
        QVERIFY(!m_controller->isShowThanksForRatingView());
    }

    void fiveStarsThanksEvenWhenAnsweredBefore()
    {
        // Marks the prompt as answered in the store. That blocks further prompts, but must not
        // swallow the thanks for a rating that is given anyway.
        m_preferences->setBool(u"showHomeRatingPopup"_s, true);
        m_controller->rateFiveStars();
        m_clock.advance(RatingController::reviewDelay + RatingController::thanksDelay);
        QVERIFY(m_controller->isShowThanksForRatingView());
    }

    // The prompt's buttons, and delays that outlive the view that started them.
    void thePromptViewDrivesTheController()
    {
        AppModels::Models models;
        models.homeViewModel = m_home.get();
        models.ratingController = m_controller.get();
        models.settings = m_settings.get();
        AppModels app(models);
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/"_s);
        // Before setSource(), because the view's bindings look up the models as soon as it loads.
        AppModels::provide(view.engine(), &app);
        view.resize(375, 812);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // The scale may be missing for this engine; then the view is used without it.
        if (auto *scale = ScreenScale::of(view.engine()))
            scale->setWindow(&view);
        view.setSource(QUrl(u"qrc:/Velmo/rating/RatingPopupView.qml"_s));
        QVERIFY2(view.rootObject(), qPrintable(view.errors().value(0).toString()));
        view.show();
        // Clicks are sent to a window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        m_controller->setIsShowRatingPopup(true);

        tap(view, itemNamed(view.rootObject(), u"fiveStarsButton"_s));
        // The home screen goes away at once; the thanks still come.
        view.setSource(QUrl());
        m_clock.advance(RatingController::reviewDelay + RatingController::thanksDelay);
        QVERIFY(m_controller->isShowThanksForRatingView());
        QVERIFY(!m_controller->isShowRatingPopup());
        // Starts with "prompt shown" because this test does not clear the timeline after showing
        // the prompt.
        QCOMPARE(m_timeline.events,
            (QStringList { u"prompt shown"_s, u"review"_s, u"prompt gone"_s, u"thanks shown"_s }));

        view.setSource(QUrl(u"qrc:/Velmo/rating/ThanksForRatingView.qml"_s));
        QVERIFY(view.rootObject());
        tap(view, itemNamed(view.rootObject(), u"continueButton"_s));
        QVERIFY(!m_controller->isShowThanksForRatingView());

        // The second button is tried on a newly loaded view; the first one was destroyed with its
        // source.
        m_controller->setIsShowRatingPopup(true);
        view.setSource(QUrl(u"qrc:/Velmo/rating/RatingPopupView.qml"_s));
        tap(view, itemNamed(view.rootObject(), u"ratingCloseButton"_s));
        QVERIFY(!m_controller->isShowRatingPopup());
    }

private:
    [[nodiscard]] QString preferencesFile() const { return m_dir->filePath(u"preferences.ini"_s); }

    static void tap(QQuickView &view, QQuickItem *item) { QuickInput::click(&view, item); }

    // Optional, so that each test can destroy the directory with its files and create another in
    // its place.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<PersistenceController> m_store;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<APIManager> m_api;
    // Not rebuilt in init(), so time never jumps back between tests. It is declared before the
    // home model and the controller, which use it, and so outlives them.
    FixedClock m_clock { QDateTime(QDate(2026, 12, 14), QTime(20, 0), Qt::UTC) };
    std::unique_ptr<HomeViewModel> m_home;
    std::unique_ptr<ReviewRequest> m_review;
    std::unique_ptr<RatingController> m_controller;
    Timeline m_timeline;
};

// The views need a GUI application, so the variant without one would not do.
QTEST_MAIN(TestRatingController)
#include "tst_ratingcontroller.moc"
