#include "ui/FirstFrame.h"

#include <QQuickWindow>

FirstFrame::FirstFrame(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FirstFrame::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void FirstFrame::watch(QQuickWindow *window)
{
    disconnect(m_frameSwapped);
    if (m_drawn || !window)
        return;
    // Queued: a threaded render loop swaps on its own thread, and what is made
    // now waits until the frame is out.
    m_frameSwapped = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            disconnect(m_frameSwapped);
            m_drawn = true;
            emit drawnChanged();
        },
        Qt::QueuedConnection);
}
