/*
 * Lists the tour's pages of the quiz questions, the quiz's category step and the voice selection.
 * A page's setup provides the tour world to the engine, and may store a preference, before the QML
 * loads. Its `ready` step then waits for the rows and may choose an option. The waits are fixed
 * times that run an event loop, so they have to be longer than the animations they cover.
 */
#include "ScreenshotPage.h"
#include "TourWorld.h"

#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Without a world the engine is left as it is, and withPreference() skips its write as well.
void withWorld(QQmlEngine &engine)
{
    TourWorld *world = TourWorld::instance();
    if (!world)
        return;
    world->provideTo(engine);
}

// The preference is written during setup, before the screen is loaded, so the QML finds it from
// its first evaluation.
std::function<void(QQmlEngine &)> withPreference(const QString &key, const QVariant &value)
{
    return [key, value](QQmlEngine &engine) {
        withWorld(engine);
        if (TourWorld *world = TourWorld::instance())
            world->setPreference(key, value);
    };
}

// Runs a nested event loop instead of sleeping, so animations, timers and network replies go on
// during the wait.
void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the option rows finish revealing themselves (five rows take 2.4 s) and
// remote pictures arrive.
void revealed(QQuickItem &)
{
    pause(2600);
}

// Searches depth first through the visual children, where findChild() follows QObject parents, so
// it also reaches items whose QObject parent lies elsewhere. Gives null for a null `item` or when
// no name matches.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Chooses the option in `row`, as a tap would, once the rows are shown.
std::function<void(QQuickItem &)> choose(int row)
{
    // choose(1) looks for "quizRow1". If there is no such row nothing is tapped, but both waits
    // still run, 3.7 s in all.
    return [row](QQuickItem &root) {
        pause(2600);
        if (QQuickItem *option = findItem(&root, u"quizRow%1"_s.arg(row)))
            QMetaObject::invokeMethod(option, "tapAction");
        pause(1100); // Continue fades in
    };
}

void chooseFemale(QQuickItem &root)
{
    if (auto *selection = root.property("selection").value<QObject *>())
        selection->setProperty("selectedGender", u"Female"_s);
}

} // namespace

QList<ScreenshotPage> quizVoicePages()
{
    const auto quiz = [](const QString &file) { return QUrl(u"qrc:/Velmo/onboarding/quiz/"_s + file); };
    const QString key = u"selectedCategory"_s;
    QList<ScreenshotPage> pages;
    const QList<std::pair<QString, QString>> questions { { u"quiz-first"_s, u"FirstQuizView.qml"_s },
        { u"quiz-second"_s, u"SecondQuizView.qml"_s }, { u"quiz-third"_s, u"ThirdQuizView.qml"_s },
        { u"quiz-fourth"_s, u"FouthQuizView.qml"_s }, { u"quiz-fifth"_s, u"FifthQuizView.qml"_s } };
    // Each question gives two pages, such as quiz-first and quiz-first-selected.
    for (const auto &[name, file] : questions) {
        pages.append({ name, quiz(file), {}, withWorld, revealed });
        pages.append({ name + u"-selected"_s, quiz(file), {}, withWorld, choose(1) });
    }
    // Each category page writes `key` itself, so none relies on a value left by the page before
    // it.
    pages.append({ u"quiz-category-stories"_s, quiz(u"QuizSubTypeView.qml"_s), {},
        withPreference(key, u"Sleep Stories"_s), revealed });
    pages.append({ u"quiz-category-stories-selected"_s, quiz(u"QuizSubTypeView.qml"_s), {},
        withPreference(key, u"Sleep Stories"_s), choose(0) });
    pages.append({ u"quiz-category-meditation"_s, quiz(u"QuizSubTypeView.qml"_s), {},
        withPreference(key, u"Sleep Meditations"_s), revealed });
    pages.append({ u"quiz-category-music"_s, quiz(u"QuizSubTypeView.qml"_s), {},
        withPreference(key, QString()), revealed });
    const QUrl voiceStep(u"qrc:/Velmo/voice/OnboardingVoiceSelectionView.qml"_s);
    pages.append({ u"voice-onboarding"_s, voiceStep, {}, withWorld });
    pages.append({ u"voice-onboarding-selected"_s, voiceStep, {}, withWorld, chooseFemale });
    pages.append({ u"voice-sheet"_s, QUrl(u"qrc:/tour/VoiceSheetTour.qml"_s), {},
        withPreference(u"selectedGenderVoice"_s, u"Female"_s) });
    return pages;
}
