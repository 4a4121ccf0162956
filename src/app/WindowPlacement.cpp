#include "app/WindowPlacement.h"

#include "preferences/AppSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

QRect WindowPlacement::fitted(QSize preferred, const QRect &available)
{
    if (preferred.isEmpty() || available.isEmpty())
        return QRect(available.topLeft(), preferred);
    const qreal shrink = std::min({ 1.0, qreal(available.width()) / preferred.width(),
        qreal(available.height()) / preferred.height() });
    // Rounded down (past the rounding error of the division): a fitted window
    // never overhangs its screen by a point.
    const auto down = [shrink](int side) { return std::max(1, int(std::floor(side * shrink + 1e-6))); };
    const QSize size(down(preferred.width()), down(preferred.height()));
    QRect placed(QPoint(), size);
    placed.moveCenter(available.center());
    return placed;
}

QSize WindowPlacement::smallest(const QRect &available, const QMargins &frame)
{
    // A screen too small for the phone shape lowers the limit to the first window.
    return minimumSize.boundedTo(firstGeometry(available, frame).size());
}

QRect WindowPlacement::firstGeometry(const QRect &available, const QMargins &frame)
{
    return fitted(defaultSize, available.marginsRemoved(frame));
}

bool WindowPlacement::restorable(const QRect &saved, const QList<QRect> &available, const QMargins &frame)
{
    if (!saved.isValid())
        return false;
    const QRect framed = saved.marginsAdded(frame);
    return std::any_of(
        available.cbegin(), available.cend(), [&framed](const QRect &area) { return area.contains(framed); });
}

WindowPlacement *WindowPlacement::attach(QWindow *window, AppSettings &settings)
{
    if (!window)
        return nullptr;
    auto *placement = new WindowPlacement(window, settings);
    placement->place();
    return placement;
}

WindowPlacement::WindowPlacement(QWindow *window, AppSettings &settings)
    : QObject(window)
    , m_window(window)
    , m_settings(&settings)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(500);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowPlacement::save);
}

WindowPlacement::~WindowPlacement()
{
    // The window is closing: where it stopped last is kept.
    save();
}

void WindowPlacement::place()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();

    // The frame is known once the platform window exists (where the platform tells).
    m_window->create();
    const QMargins frame = m_window->frameMargins();
    const QRect saved = m_settings->windowGeometry();
    if (restorable(saved, areas, frame)) {
        const auto home = std::find_if(areas.cbegin(), areas.cend(),
            [&saved, &frame](const QRect &area) { return area.contains(saved.marginsAdded(frame)); });
        m_window->setMinimumSize(smallest(*home, frame));
        m_window->setGeometry(saved);
    } else if (!available.isEmpty()) {
        m_window->setMinimumSize(smallest(available, frame));
        m_window->setGeometry(firstGeometry(available, frame));
    }

    // Maximised over the remembered size, which stays the one to return to.
    if (m_settings->windowMaximized())
        m_window->setWindowStates(Qt::WindowMaximized);

    for (auto changed :
        { &QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged })
        connect(m_window, changed, this, &WindowPlacement::noteGeometry);
    connect(m_window, &QWindow::windowStateChanged, this, &WindowPlacement::noteState);
}

void WindowPlacement::noteState(Qt::WindowState state)
{
    // Minimised, full-screen and hidden say nothing about how to open next time.
    if ((state == Qt::WindowMaximized || state == Qt::WindowNoState) && m_settings)
        m_settings->setWindowMaximized(state == Qt::WindowMaximized);
}

void WindowPlacement::noteGeometry()
{
    // A maximised or full-screen window says nothing about the size to open at.
    if (m_window->visibility() != QWindow::Windowed)
        return;
    m_unsaved = m_window->geometry();
    m_saveTimer.start();
}

void WindowPlacement::save()
{
    m_saveTimer.stop();
    if (m_unsaved.isValid() && m_settings)
        m_settings->setWindowGeometry(m_unsaved);
    m_unsaved = QRect();
}
