/*
 * Holds the size that stands for the screen and derives the scale from it. A new window and its
 * resizes pass through followWindow() to setScreenSize(), which stores the size and emits
 * screenChanged(); factor and the device checks are computed from it at each read.
 */
#include "ui/ScreenScale.h"

#include <QHash>
#include <algorithm>

ScreenScale::ScreenScale(QObject *parent)
    : QObject(parent)
{
}

ScreenScale *ScreenScale::of(QQmlEngine *engine)
{
    // One per engine, whether C++ or QML asks first; it goes with its engine.
    static QHash<const QQmlEngine *, QPointer<ScreenScale>> scales;
    QPointer<ScreenScale> &scale = scales[engine];
    if (!scale) {
        scale = new ScreenScale(engine);
        QJSEngine::setObjectOwnership(scale, QJSEngine::CppOwnership);
        QObject::connect(engine, &QObject::destroyed, [engine] { scales.remove(engine); });
    }
    return scale;
}

ScreenScale *ScreenScale::create(QQmlEngine *engine, QJSEngine *)
{
    return of(engine);
}

qreal ScreenScale::factor(QSizeF screen)
{
    if (screen.isEmpty())
        return 1;
    // 750 x 1000 gives 2 across and about 1.23 down, so 1.23; 750 x 1334 gives 2 and 1.64, capped
    // at 1.4.
    return std::min({ screen.width() / designWidth, screen.height() / designHeight, maximumFactor });
}

bool ScreenScale::isTablet(QSizeF screen)
{
    // Comparing with the cap is exact, since factor() returns that very constant once both sides
    // reach it.
    return factor(screen) >= maximumFactor;
}

bool ScreenScale::isShortPhone(QSizeF screen)
{
    return !isTablet(screen) && screen.height() < designHeight;
}

void ScreenScale::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    disconnect(m_widthConnection);
    disconnect(m_heightConnection);
    m_window = window;
    if (window) {
        m_widthConnection = connect(window, &QWindow::widthChanged, this, &ScreenScale::followWindow);
        m_heightConnection = connect(window, &QWindow::heightChanged, this, &ScreenScale::followWindow);
    }
    emit windowChanged();
    followWindow();
}

void ScreenScale::setScreenSize(QSizeF size)
{
    // An empty size is dropped, so the last usable one stays in force.
    if (size.isEmpty() || size == m_screen)
        return;
    m_screen = size;
    emit screenChanged();
}

void ScreenScale::followWindow()
{
    if (m_window)
        setScreenSize(QSizeF(m_window->size()));
}
