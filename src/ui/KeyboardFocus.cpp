#include "ui/KeyboardFocus.h"

#include <QGuiApplication>
#include <QKeyEvent>

KeyboardFocus::KeyboardFocus(QObject *parent)
    : QObject(parent)
{
    // Every window of the application: the input decides, wherever it goes.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window sees each event once; its items would see it again.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Holding Shift or Ctrl alone is no step through the controls yet.
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            setRingVisible(true);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setRingVisible(false);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocus::setRingVisible(bool visible)
{
    if (m_ringVisible == visible)
        return;
    m_ringVisible = visible;
    emit ringVisibleChanged();
}
