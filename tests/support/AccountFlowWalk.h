#pragma once

#include "support/QuickInput.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <functional>

// A first run through the account flow as a listener goes: a name typed and
// Continue, the first answer of every quiz and Continue, the result and the
// testimonial read and left with Continue, the reminder skipped, the first voice
// chosen, and the personalising step at the end. `visit` sees each step once its
// texts have come in, before it is left.
namespace AccountFlowWalk {

using Visit = std::function<void(const QString &step, QQuickItem *screen)>;

inline QQuickItem *flow(QQuickWindow *window)
{
    return QuickInput::findNamed(window->contentItem(), QStringLiteral("accountFlow"));
}

inline QQuickItem *currentScreen(QQuickWindow *window)
{
    QQuickItem *accountFlow = flow(window);
    return accountFlow ? accountFlow->property("stepItem").value<QQuickItem *>() : nullptr;
}

// The screen's QML type, "SleepResultView" for SleepResultView_QMLTYPE_12.
inline QString stepName(const QQuickItem *screen)
{
    const QString type = QString::fromLatin1(screen->metaObject()->className());
    return type.left(type.indexOf(u'_'));
}

// Every shown text of the screen has faded in all the way.
inline bool textsIn(QQuickItem *item, qreal opacity = 1)
{
    opacity *= item->opacity();
    if (!item->isVisible() || opacity < 0.01)
        return true;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty() && opacity < 0.99)
        return false;
    const QList<QQuickItem *> children = item->childItems();
    return std::all_of(
        children.begin(), children.end(), [&](QQuickItem *child) { return textsIn(child, opacity); });
}

inline QQuickItem *named(QQuickItem *screen, const char *name)
{
    return QuickInput::findNamed(screen, QString::fromLatin1(name));
}

// Taps `button` once it can be used and waits for the next step.
inline void leave(QQuickWindow *window, QQuickItem *screen, QQuickItem *button)
{
    QVERIFY(button);
    QTRY_VERIFY(button->isEnabled());
    QuickInput::tap(window, button);
    QTRY_VERIFY(currentScreen(window) != screen);
}

inline void walk(QQuickWindow *window, const Visit &visit)
{
    QTRY_VERIFY(currentScreen(window));
    for (;;) {
        QQuickItem *screen = currentScreen(window);
        QVERIFY(screen);
        const QString step = stepName(screen);
        QVERIFY(QuickInput::waitForFrame(window));
        if (step == u"AccountDetailView") {
            QQuickItem *field = named(screen, "nameField");
            QVERIFY(field);
            QTRY_VERIFY(textsIn(screen));
            QuickInput::tap(window, field);
            QTRY_VERIFY(field->hasActiveFocus());
            for (const char letter : { 'M', 'i', 'a' })
                QTest::keyClick(window, letter);
        } else if (QQuickItem *option = named(screen, "quizRow0")) {
            // A quiz: its options come in row by row.
            QTRY_VERIFY(textsIn(screen));
            QuickInput::tap(window, option);
            QTRY_VERIFY(named(screen, "continueButton")->isEnabled());
            QTRY_COMPARE(named(screen, "continueButton")->opacity(), 1.0);
        } else if (step == u"OnboardingVoiceSelectionView") {
            QQuickItem *voice = nullptr;
            // The first voice of the list, on screen whatever the text size.
            QTRY_VERIFY((voice = named(screen, "voiceMale")));
            QuickInput::tap(window, voice);
            QTRY_VERIFY(named(screen, "continueButton")->isEnabled());
        } else if (step != u"OnboardingReminderView") {
            // The time wheel's far hours stay faint; the other steps reveal theirs.
            QTRY_VERIFY_WITH_TIMEOUT(textsIn(screen), 10'000);
        }
        QVERIFY(QuickInput::waitForFrame(window));
        visit(step, screen);
        if (QTest::currentTestFailed())
            return;
        if (step == u"OnboardingPersonalizingView")
            return;
        if (step == u"OnboardingReminderView") {
            QQuickItem *skip = named(screen, "skipButton");
            QVERIFY(skip);
            QuickInput::tap(window, skip);
            QTRY_VERIFY(currentScreen(window) != screen);
            continue;
        }
        leave(window, screen, named(screen, "continueButton"));
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace AccountFlowWalk
