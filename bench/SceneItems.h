#pragma once

// Finding the window's items by objectName and tapping them, as a listener would.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace SceneItems {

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

// The scene position of the item's centre.
inline QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A finger's press at `at`: pointer handlers tell a tap from a long press by the
// events' timestamps, so the release that follows is stamped 50 ms later.
inline void press(QWindow *window, QPoint at)
{
    QTest::mousePress(window, Qt::LeftButton, {}, at);
}

// Delivered synchronously: what the tap sets off in the event handlers is done on return.
inline void release(QWindow *window, QPoint at)
{
    QTest::mouseRelease(window, Qt::LeftButton, {}, at, 50);
}

} // namespace SceneItems
