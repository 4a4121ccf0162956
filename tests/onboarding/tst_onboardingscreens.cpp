// Drives the introduction and the account flow's own screens in a real view.
#include "analytics/AnalyticsManager.h"
#include "app/AppModels.h"
#include "app/HushdeckApp.h"
#include "onboarding/AccountOnboardingSteps.h"
#include "onboarding/quiz/QuizItem.h"
#include "onboarding/quiz/QuizResultData.h"
#include "platform/calendar/Clock.h"
#include "platform/paths/DataDirectory.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "rating/ReviewRequest.h"
#include "support/QuickInput.h"
#include "support/RecordingAnalytics.h"
#include "ui/FontRegistry.h"
#include "ui/ScreenScale.h"
#include "voice/FakeSamplePlayerBackend.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// Links in the static QML module, so that the screens under its resource path and their types can
// be loaded.
Q_IMPORT_QML_PLUGIN(VelmoPlugin)

using namespace Qt::StringLiterals;

namespace {

const QString screens = u"qrc:/Velmo/onboarding/"_s;

// Step states of the personalising run, as StepRowView numbers them.
enum StepState { Pending, Active, Done };

// Searches the visual tree depth first and returns the first match, or null. It follows
// childItems() because items made by loaders and repeaters need not be QObject children of the
// item they appear in. The root's own name is not compared, and a null root simply gives null.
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

// Each test gets a new view over new preferences, analytics and models, built by init() and taken
// down by cleanup(). Most tests load one screen with show(), find its parts by object name, send
// real input events and then check properties, signals, stored preferences or recorded events.
class TestOnboardingScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FontRegistry::registerBundledFonts(); }

    // Runs before every test function and every data row. The objects are built in the order of
    // their dependencies: settings need the preferences, the models need all of them, and the
    // engine needs the models before show() loads any QML.
    void init()
    {
        // Replaces the folder with a new one, so no stored name or setting reaches the next test.
        m_dir.emplace();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        // The recorder lives as long as the test class, so events of the previous test have to be
        // dropped here.
        m_events.clear();
        m_analytics = std::make_unique<AnalyticsManager>(m_events);
        m_reviewRequest = std::make_unique<ReviewRequest>();
        AppModels::Models models;
        models.analytics = m_analytics.get();
        models.reviewRequest = m_reviewRequest.get();
        models.settings = m_settings.get();
        models.samplePlayerBackend = &m_samples;
        m_models = std::make_unique<AppModels>(models);
        m_view = std::make_unique<QQuickView>();
        m_view->engine()->addImportPath(u"qrc:/"_s);
        AppModels::provide(m_view->engine(), m_models.get());
        // The screen's root follows the window size, so every screen is laid out at 375 by 812 and
        // the fixed drag and wheel positions stay valid.
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(375, 812);
        if (auto *scale = ScreenScale::of(m_view->engine()))
            scale->setWindow(m_view.get());
    }

    void cleanup()
    {
        // The view goes first, because its QML items still use the models and the objects behind
        // them. The folder goes last, after the preferences whose file lies in it.
        m_view.reset();
        m_models.reset();
        m_reviewRequest.reset();
        m_analytics.reset();
        m_preferences.reset();
        m_dir.reset();
    }

    // --- Introduction ---

    void introNextButtonFinishesOnTheFourthPress()
    {
        QQuickItem *intro = show(u"OnboardingView.qml"_s);
        QVERIFY(intro);
        QCOMPARE(m_events.names(), QStringList { u"onboarding_start"_s }); // on appearing
        // The signal is declared in QML and has no C++ member pointer, so the spy needs the string
        // form.
        QSignalSpy finished(intro, SIGNAL(continueAction()));
        QQuickItem *next = itemNamed(intro, u"nextButton"_s);
        QVERIFY(next);
        QCOMPARE(next->property("text").toString(), u"Get Started"_s);
        // Three presses lead from page 0 to page 3. The fourth finds no further page and finishes
        // instead, leaving the index at 3.
        for (int press = 1; press <= 3; ++press) {
            click(next);
            QCOMPARE(intro->property("selectedIndex").toInt(), press);
            QCOMPARE(next->property("text").toString(), u"Continue"_s);
            QCOMPARE(finished.count(), 0);
        }
        click(next);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(intro->property("selectedIndex").toInt(), 3);
        click(next);
        QCOMPARE(finished.count(), 1); // once only
    }

    void introPagesFollowDragWheelAndKeys()
    {
        QQuickItem *intro = show(u"OnboardingView.qml"_s);
        QVERIFY(intro);
        QSignalSpy finished(intro, SIGNAL(continueAction()));
        auto index = [intro] { return intro->property("selectedIndex").toInt(); };

        // A leftward drag across the picture turns to the next page; a short one does not.
        drag(QPoint(300, 300), QPoint(60, 300));
        QTRY_COMPARE(index(), 1);
        drag(QPoint(200, 300), QPoint(180, 300));
        // A page that must not turn cannot be waited for, so the test gives a wrong turn 50 ms to
        // show up before it compares.
        QTest::qWait(50);
        QCOMPARE(index(), 1);
        drag(QPoint(60, 300), QPoint(320, 300));
        QTRY_COMPARE(index(), 0);
        // Past the first page there is nothing.
        drag(QPoint(60, 300), QPoint(320, 300));
        QTest::qWait(50);
        QCOMPARE(index(), 0);

        // A wheel notch down (or left) turns forward.
        wheel(QPoint(0, -120));
        QCOMPARE(index(), 1);

        QQuickItem *pager = itemNamed(intro, u"pager"_s);
        QVERIFY(pager);
        // Key events go to the item with active focus, so without this the arrow keys might not
        // reach the pager.
        pager->forceActiveFocus();
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QCOMPARE(index(), 2);
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QCOMPARE(index(), 3);
        QTest::keyClick(m_view.get(), Qt::Key_Right);
        QCOMPARE(index(), 3); // the last page stays
        // Swiping, scrolling and arrow keys only move between pages; trying to go past the last
        // one does not finish the introduction.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(itemNamed(intro, u"nextButton"_s)->property("text").toString(), u"Continue"_s);

        // Reached by swiping, the last page finishes on one press.
        click(itemNamed(intro, u"nextButton"_s));
        QCOMPARE(finished.count(), 1);
        // Finishing does not lock the pager: it can still be turned back.
        QTest::keyClick(m_view.get(), Qt::Key_Left);
        QCOMPARE(index(), 2);
    }

    // --- Name step ---

    void refusedNameShowsTheMessageUntilTheNextKeystroke()
    {
        QQuickItem *step = show(u"AccountDetailView.qml"_s);
        QVERIFY(step);
        QSignalSpy continued(step, SIGNAL(continueAction()));
        QQuickItem *field = itemNamed(step, u"nameField"_s);
        QQuickItem *message = itemNamed(step, u"emptyNameMessage"_s);
        QQuickItem *button = itemNamed(step, u"continueButton"_s);
        QVERIFY(field && message && button);
        QVERIFY(!message->isVisible());

        field->forceActiveFocus();
        type(u"   "_s);
        // The step keeps the text as typed; trimming happens only when the name is accepted.
        QCOMPARE(step->property("text").toString(), u"   "_s);
        // Drops whatever was recorded while the screen appeared, so the counts below are those of
        // the presses alone.
        m_events.clear();
        click(button);
        QVERIFY(message->isVisible());
        QCOMPARE(message->property("text").toString(), u"Please enter your name"_s);
        QCOMPARE(continued.count(), 0);
        QVERIFY(!m_preferences->contains(u"username"_s));
        // The name event goes out on every press, refused or not, with the name
        // stored before the press.
        QCOMPARE(m_events.names(), QStringList { u"_account_detail"_s });

        field->forceActiveFocus();
        // Any keystroke hides the message, even one that leaves the name unacceptable: the field
        // now holds three spaces and a full stop.
        QTest::keyClick(m_view.get(), Qt::Key_Period);
        QVERIFY(!message->isVisible());

        click(button); // "   ." is refused again
        QVERIFY(message->isVisible());
        QCOMPARE(m_events.names().size(), 2);
        QCOMPARE(m_events.names().constLast(), u"_account_detail"_s);

        // Empties the field directly, so that the typing that follows starts from nothing instead
        // of adding to the refused text.
        field->setProperty("text", u""_s);
        field->forceActiveFocus();
        type(u"  Mia  "_s);
        QVERIFY(!message->isVisible());
        click(button);
        QCOMPARE(continued.count(), 1);
        // What is stored is the trimmed name, without the two spaces typed on either side.
        QCOMPARE(m_preferences->value(u"username"_s).toString(), u"Mia"_s);
        // An accepted name also takes the focus away from the field.
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(m_events.names().size(), 3);
        QCOMPARE(m_events.names().constLast(), u"_account_detail"_s);
    }

    // --- Account flow ---

    // The step after n presses of "go on", and how often the flow announced its end.
    void stepsFollowTheirOrderAndFinishOnce_data()
    {
        using Step = AccountOnboardingSteps::Step;
        QTest::addColumn<int>("presses");
        QTest::addColumn<AccountOnboardingSteps::Step>("step");
        QTest::addColumn<int>("finished");
        // The list doubles as the expectation: after n presses the flow stands at entry n. It has
        // twelve entries, so 11 presses reach Personalizing with nothing announced, and the
        // twelfth ends the flow.
        const QList<Step> order { Step::AccountDetail, Step::FirstQuiz, Step::SecondQuiz,
            Step::SelectTypeQuiz, Step::ThirdQuiz, Step::FourthQuiz, Step::ResultVIew, Step::FifthQuiz,
            Step::Testimonial, Step::Notification, Step::VoiceSelection, Step::Personalizing };
        for (int presses = 0; presses < order.size(); ++presses)
            QTest::addRow("%d presses", presses) << presses << order.at(presses) << 0;
        // The personalising step ends the flow, once however often it is pressed.
        QTest::newRow("12 presses") << 12 << Step::Personalizing << 1;
        // Two presses beyond the end change neither the step nor the number of announcements.
        QTest::newRow("14 presses") << 14 << Step::Personalizing << 1;
    }

    void stepsFollowTheirOrderAndFinishOnce()
    {
        QFETCH(int, presses);
        QFETCH(AccountOnboardingSteps::Step, step);
        QFETCH(int, finished);
        // This uses the step logic alone, without a view or QML.
        AccountOnboardingSteps steps;
        QSignalSpy ended(&steps, &AccountOnboardingSteps::finished);
        for (int press = 0; press < presses; ++press)
            steps.stepDone();
        QCOMPARE(steps.currentStep(), step);
        QCOMPARE(ended.count(), finished);
        QCOMPARE(steps.isFinished(), finished > 0);
    }

    // Quiz 1 and 3 answer into the flow's result, which the result step shows.
    void flowHandsTheQuizResultToItsSteps_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("percent");
        // Without answers the score is 0, which falls in the lowest band and gives 36. The first
        // option of both questions gives a score in the top band, hence 84.
        QTest::newRow("no answers") << false << 36;
        QTest::newRow("the first cases") << true << 84;
    }

    void flowHandsTheQuizResultToItsSteps()
    {
        QFETCH(bool, answer);
        QFETCH(int, percent);
        QQuickItem *flow = show(u"AccountOnboardingFlow.qml"_s);
        QVERIFY(flow);
        auto *steps = flow->property("steps").value<AccountOnboardingSteps *>();
        QVERIFY(steps);
        QuizResultData *result = steps->quizResult();
        // Six rounds pass steps 0 to 5 and leave the flow at index 6, the result step. Indexes 1
        // and 4 are quiz 1 and quiz 3.
        for (int step = 0; step < 6; ++step) {
            // Fetched anew each round, because the flow puts another item in place after
            // stepDone().
            auto *item = flow->property("stepItem").value<QObject *>();
            QVERIFY(item);
            if (step == 1 || step == 4)
                QCOMPARE(item->property("quizResult").value<QuizResultData *>(), result);
            if (answer && step == 1)
                QVERIFY(QMetaObject::invokeMethod(
                    item, "answered", Q_ARG(QString, QuizItems::first().constFirst().rawValue)));
            if (answer && step == 4)
                QVERIFY(QMetaObject::invokeMethod(
                    item, "answered", Q_ARG(QString, QuizItems::third().constFirst().rawValue)));
            steps->stepDone();
        }
        QCOMPARE(flow->property("currentStep").toInt(), int(AccountOnboardingSteps::Step::ResultVIew));
        QCOMPARE(result->resultPercentage(), percent);
        // The result screen must show the same figure that the shared result object computes.
        QCOMPARE(
            flow->property("stepItem").value<QObject *>()->property("withoutVelmoPercent").toInt(), percent);
    }

    void flowStartsAtTheNameStep()
    {
        QQuickItem *flow = show(u"AccountOnboardingFlow.qml"_s);
        QVERIFY(flow);
        QCOMPARE(flow->property("currentStep").toInt(), 0);
        auto *step = flow->property("stepItem").value<QQuickItem *>();
        QVERIFY(step);
        QVERIFY(itemNamed(step, u"nameField"_s));
    }

    // With the application's models, every step is its real screen, in order.
    void realFlowBuildsEveryStepScreen()
    {
        // This test uses its own application and view instead of the fixture's. They are declared
        // in the order folder, application, view, so the QML is destroyed before the models it
        // uses and the folder is removed last.
        QTemporaryDir data;
        DataDirectory(data.path()).ensure();
        HushdeckApp::Settings settings;
        settings.dataDirectory = data.path();
        // A loopback address, so requests to the backend stay on this machine.
        settings.backendBaseUrl = u"http://127.0.0.1:9"_s;
        QString error;
        auto app = HushdeckApp::create(settings, &error);
        QVERIFY2(app, qPrintable(error));
        QQuickView view;
        view.engine()->addImportPath(u"qrc:/"_s);
        // The models have to be in the engine before setSource() builds the first step.
        app->provideTo(view.engine());
        view.setSource(QUrl(u"qrc:/Velmo/onboarding/AccountOnboardingFlow.qml"_s));
        QVERIFY(view.status() == QQuickView::Ready);
        QQuickItem *flow = view.rootObject();
        QSignalSpy finished(flow, SIGNAL(finishFlowAction()));
        const QStringList screens { u"AccountDetailView"_s, u"FirstQuizView"_s, u"SecondQuizView"_s,
            u"QuizSubTypeView"_s, u"ThirdQuizView"_s, u"FouthQuizView"_s, u"SleepResultView"_s,
            u"FifthQuizView"_s, u"TestimonialView"_s, u"OnboardingReminderView"_s,
            u"OnboardingVoiceSelectionView"_s, u"OnboardingPersonalizingView"_s };
        for (const QString &screen : screens) {
            auto *step = flow->property("stepItem").value<QObject *>();
            QVERIFY2(step, qPrintable(screen));
            // Only the start is compared, because the QML engine adds a suffix of its own to the
            // class name of a type defined in QML.
            QVERIFY2(QString::fromLatin1(step->metaObject()->className()).startsWith(screen),
                step->metaObject()->className());
            // Emits the step's own signal, as its button would, and so tests that the flow is
            // connected to each screen. The next round then expects the next screen, and the
            // twelfth emission finishes the flow.
            QVERIFY(QMetaObject::invokeMethod(step, "continueAction"));
        }
        QCOMPARE(finished.count(), 1);
        // A second press on the personalising step does not finish the flow again.
        QVERIFY(QMetaObject::invokeMethod(flow->property("stepItem").value<QObject *>(), "continueAction"));
        QCOMPARE(finished.count(), 1);
    }

    // --- Result, testimonial, personalising ---

    void resultBarsShowThePercentages()
    {
        // With the timeline stopped, it moves only when the test calls seek(), so the moments
        // checked below do not depend on the speed of the machine.
        QQuickItem *result = show(u"SleepResultView.qml"_s,
            { { u"withoutVelmoPercent"_s, 36 }, { u"timeScale"_s, 0 }, { u"timelineRunning"_s, false } });
        QVERIFY(result);
        QObject *timeline = result->property("timeline").value<QObject *>();
        // One millisecond before the percentages appear; the seek to 2000 below lands exactly on
        // the change.
        QVERIFY(QMetaObject::invokeMethod(timeline, "seek", Q_ARG(int, 1999)));
        QQuickItem *without = itemNamed(result, u"withoutVelmoBar"_s);
        QQuickItem *with = itemNamed(result, u"withVelmoBar"_s);
        QVERIFY(without && with);
        QCOMPARE(without->property("showPercent").toBool(), false);
        QVERIFY(QMetaObject::invokeMethod(timeline, "seek", Q_ARG(int, 2000)));
        QVERIFY(without->property("showPercent").toBool());
        QTRY_COMPARE(itemNamed(without, u"barPercent"_s)->property("text").toString(), u"36%"_s);
        // The 92 is the screen's own figure: the test passes in only the 36.
        QTRY_COMPARE(itemNamed(with, u"barPercent"_s)->property("text").toString(), u"92%"_s);
        QQuickItem *fill = itemNamed(without, u"barFill"_s);
        // The filled part takes 36 % of its parent's height, so 72 pixels of 200. Half a pixel of
        // tolerance allows for rounding.
        QVERIFY(qAbs(fill->height() - 0.36 * fill->parentItem()->height()) < 0.5);
    }

    void testimonialAsksForAReviewOnceEvenWhenLeftEarly()
    {
        QSignalSpy reviews(m_reviewRequest.get(), &ReviewRequest::reviewRequested);
        QQuickItem *testimonial = show(u"TestimonialView.qml"_s, { { u"timeScale"_s, 0.1 } });
        QVERIFY(testimonial);
        QSignalSpy continued(testimonial, SIGNAL(continueAction()));
        click(itemNamed(testimonial, u"continueButton"_s));
        QCOMPARE(continued.count(), 1);
        // Continue works at once and does not wait for the review request, which is still to come
        // at this point.
        QCOMPARE(reviews.count(), 0);
        m_view->setSource(QUrl()); // the next step replaces it
        QTRY_COMPARE(reviews.count(), 1);
        // Waits a little longer to show that the request is not repeated after the screen has
        // gone.
        QTest::qWait(200);
        QCOMPARE(reviews.count(), 1);
    }

    void personalizingStepsRunAndContinueOpensAtTheEnd_data()
    {
        QTest::addColumn<int>("at");
        // One StepState for each of the four rows, top first, as plain numbers because that is how
        // the screen exposes them.
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("canContinue");
        QTest::newRow("appearing") << 0 << QList<int> { Active, Pending, Pending, Pending } << false;
        QTest::newRow("2.4 s") << 2400 << QList<int> { Active, Pending, Pending, Pending } << false;
        QTest::newRow("3.0 s") << 3000 << QList<int> { Done, Active, Pending, Pending } << false;
        QTest::newRow("4.5 s") << 4500 << QList<int> { Done, Done, Active, Pending } << false;
        // Together with the next row this pins the end to the millisecond: at 8499 the last step
        // is still active and the button closed, and at 8500 both change.
        QTest::newRow("8.49 s") << 8499 << QList<int> { Done, Done, Done, Active } << false;
        QTest::newRow("8.5 s") << 8500 << QList<int> { Done, Done, Done, Done } << true;
    }

    void personalizingStepsRunAndContinueOpensAtTheEnd()
    {
        QFETCH(int, at);
        QFETCH(QList<int>, states);
        QFETCH(bool, canContinue);
        // The stopped timeline is placed by seek(), so even the 8.5 s row needs no waiting.
        QQuickItem *screen = show(
            u"OnboardingPersonalizingView.qml"_s, { { u"timeScale"_s, 0 }, { u"timelineRunning"_s, false } });
        QVERIFY(screen);
        QObject *timeline = screen->property("timeline").value<QObject *>();
        QVERIFY(QMetaObject::invokeMethod(timeline, "seek", Q_ARG(int, at)));
        QList<int> shown;
        for (const QVariant &state : screen->property("states").toList())
            shown.append(state.toInt());
        QCOMPARE(shown, states);
        QSignalSpy continued(screen, SIGNAL(continueAction()));
        QQuickItem *button = itemNamed(screen, u"continueButton"_s);
        QCOMPARE(button->isEnabled(), canContinue);
        QCOMPARE(button->opacity(), canContinue ? 1.0 : 0.5);
        // The click is sent in the disabled state too, to show that a dimmed button really emits
        // nothing.
        click(button);
        QCOMPARE(continued.count(), canContinue ? 1 : 0);
    }

    void personalizingRunsOnItsOwn()
    {
        // A fiftieth of real time: the whole run takes 170 ms.
        QQuickItem *screen = show(u"OnboardingPersonalizingView.qml"_s, { { u"timeScale"_s, 0.02 } });
        QVERIFY(screen);
        QCOMPARE(screen->property("isFinishPersinalizong").toBool(), false);
        QTRY_VERIFY(screen->property("isFinishPersinalizong").toBool());
        QVERIFY(itemNamed(screen, u"continueButton"_s)->isEnabled());
    }

private:
    // Loads a screen from the onboarding folder and returns its root once the window is exposed,
    // or null after a load error or if the window does not appear. Callers must check for null.
    // The view owns the root and deletes it with the next setSource().
    QQuickItem *show(const QString &file, const QVariantMap &properties = {})
    {
        // Must come before setSource(), which applies these values while creating the root. An
        // empty map also clears what an earlier call left behind.
        m_view->setInitialProperties(properties);
        m_view->setSource(QUrl(screens + file));
        if (m_view->status() != QQuickView::Ready) {
            qWarning() << m_view->errors();
            return nullptr;
        }
        m_view->show();
        // Key clicks need an active window for the focused item to receive them.
        m_view->requestActivate();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        return m_view->rootObject();
    }

    void click(QQuickItem *item) { QuickInput::click(m_view.get(), item); }

    // Sends one key click per character, so the field goes through its real keystroke handling,
    // unlike with setProperty(). Characters outside Latin-1 cannot be typed this way.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_view.get(), c.toLatin1());
    }

    // Moves in twelve equal steps 16 ms apart, like a finger, so that drag handling sees a growing
    // distance instead of one jump. From x 300 to 60 that is 20 pixels a step: 280, 260 and so on,
    // with the last move exactly on the target.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(m_view.get(), Qt::LeftButton, {}, from);
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            QTest::mouseMove(m_view.get(), from + (to - from) * step / steps, 16);
        }
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, to, 16);
    }

    // Sends a wheel event to a fixed point near the horizontal middle of the window. The pixel
    // delta is left empty, so only the angle counts; -120 vertically is one notch of a common
    // mouse wheel.
    void wheel(QPoint angle)
    {
        const QPointF at(187, 300);
        QWheelEvent event(at, m_view->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // sendEvent() delivers the event before it returns, so callers can compare the page index
        // straight away.
        QGuiApplication::sendEvent(m_view.get(), &event);
    }

    // Declared first and therefore destroyed last, after the preferences that use a file in it. It
    // is optional so that init() can replace the folder with emplace().
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    FakeSamplePlayerBackend m_samples;
    RecordingAnalytics m_events;
    std::unique_ptr<AnalyticsManager> m_analytics;
    std::unique_ptr<ReviewRequest> m_reviewRequest;
    std::unique_ptr<AppModels> m_models;
    // Declared last, so if the test object is destroyed with a view still open, the view goes
    // before the models.
    std::unique_ptr<QQuickView> m_view;
};

// These tests need a full GUI application for windows, focus and input events.
QTEST_MAIN(TestOnboardingScreens)
#include "tst_onboardingscreens.moc"
