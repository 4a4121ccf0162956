#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// Finding items by objectName and pressing them, for the screen tests.
namespace QuickInput {

// The first item in `item`'s tree (itself included) with that objectName.
inline QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// The first visible item in `item`'s tree whose `title` property reads `title`.
inline QQuickItem *findTitled(QQuickItem *item, const QString &title)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->property("title").toString() == title)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findTitled(child, title))
            return found;
    }
    return nullptr;
}

// The first visible text in `item`'s tree that reads `text`.
inline QQuickItem *findText(QQuickItem *item, const QString &text)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->inherits("QQuickText") && item->property("text").toString() == text)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findText(child, text))
            return found;
    }
    return nullptr;
}

// Waits for the window's next drawn frame: positioners lay their items out just
// before a frame, so until then a freshly shown screen sits at stale places that
// no listener could press.
inline bool waitForFrame(QQuickWindow *window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(5000);
}

// A listener presses what a frame shows: a screen changed since the last frame
// still has its items at stale places, so the next frame comes first.
inline void settle(QWindow *window)
{
    if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isExposed())
        waitForFrame(quick);
}

// A press and release at the item's centre, in one go.
inline void click(QWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    settle(window);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// A finger's tap at `local` (the centre when null): pointer handlers tell a tap
// from a press by time, so the press is held briefly.
inline void tap(QWindow *window, QQuickItem *item, QPointF local = {})
{
    QVERIFY(item);
    settle(window);
    if (local.isNull())
        local = QPointF(item->width() / 2, item->height() / 2);
    const QPoint at = item->mapToScene(local).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 50);
}

} // namespace QuickInput
