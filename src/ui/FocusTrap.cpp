#include "ui/FocusTrap.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <array>
#include <memory>

namespace {

// Engaged traps, the last engaged last.
QList<FocusTrap *> &engagedTraps()
{
    static QList<FocusTrap *> traps;
    return traps;
}

bool isAncestor(const QQuickItem *ancestor, const QQuickItem *item)
{
    for (const QQuickItem *at = item ? item->parentItem() : nullptr; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

} // namespace

FocusTrap::FocusTrap(QObject *parent)
    : QObject(parent)
{
}

FocusTrap::~FocusTrap()
{
    release();
}

void FocusTrap::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (m_active)
        enter();
    else
        leave();
    emit activeChanged();
}

void FocusTrap::setInitial(QQuickItem *initial)
{
    if (m_initial == initial)
        return;
    m_initial = initial;
    emit initialChanged();
}

void FocusTrap::setRegion(QQuickItem *region)
{
    if (m_region == region)
        return;
    if (m_region)
        disconnect(m_region, nullptr, this, nullptr);
    release();
    m_region = region;
    if (m_region) {
        // A region shown before it is in a window is trapped once it is in one.
        connect(m_region, &QQuickItem::windowChanged, this, [this] {
            if (m_active && m_region && !m_region->window())
                giveBackOnRemoval();
            watchWindow();
            if (m_active && !m_previous)
                enter();
        });
        // A region that goes while it holds the focus (an alert's loader) gives it back.
        connect(m_region, &QObject::destroyed, this, [this] {
            if (m_active)
                giveBackOnRemoval();
        });
    }
    watchWindow();
    if (m_active)
        enter();
    emit regionChanged();
}

bool FocusTrap::holds(const QQuickItem *item) const
{
    return item && m_region && (item == m_region || isAncestor(m_region, item));
}

void FocusTrap::watchWindow()
{
    QQuickWindow *window = m_region ? m_region->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        m_current = m_window->activeFocusItem();
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusTrap::followFocus);
    }
}

void FocusTrap::followFocus()
{
    QQuickItem *now = m_window ? m_window->activeFocusItem() : nullptr;
    m_focusInside = holds(now);
    // Focus that falls back from a control to a scope around it still belongs to
    // that control: the listener did not move.
    const bool fellBack = !now || (m_current && isAncestor(now, m_current));
    if (!fellBack && now && !holds(now))
        m_lastOutside = now;
    else if (fellBack && m_current && !holds(m_current))
        m_lastOutside = m_current;
    m_current = now;
}

void FocusTrap::enter()
{
    QQuickItem *current = m_window ? m_window->activeFocusItem() : nullptr;
    m_previous = current && !holds(current) && !(m_lastOutside && isAncestor(current, m_lastOutside))
        ? current
        : m_lastOutside.data();
    // The window itself is no place to come back to.
    if (holds(m_previous) || (m_window && m_previous == m_window->contentItem()))
        m_previous = nullptr;
    if (QQuickItem *target = m_initial ? m_initial.data() : m_region.data())
        target->forceActiveFocus(Qt::PopupFocusReason);
    engage();
}

void FocusTrap::leave()
{
    release();
    // Only when the focus is still inside, or nowhere: the listener may have moved it on.
    if (focusIsAstray())
        giveBack();
    else
        m_previous = nullptr;
}

bool FocusTrap::focusIsAstray() const
{
    return Return { m_window, m_region, m_previous, m_regionAncestors }.isDue();
}

bool FocusTrap::Return::isDue() const
{
    QQuickItem *current = window ? window->activeFocusItem() : nullptr;
    if (!current || (window && current == window->contentItem()))
        return true;
    if (region && (current == region || isAncestor(region, current)))
        return true;
    if (previous && isAncestor(current, previous))
        return true;
    for (const QPointer<QQuickItem> &ancestor : regionAncestors) {
        if (ancestor == current)
            return true;
    }
    return false;
}

void FocusTrap::giveBackOnRemoval()
{
    release();
    const Return back { m_window, nullptr, m_previous, m_regionAncestors };
    const bool held = m_focusInside || focusIsAstray();
    m_previous = nullptr;
    if (!back.previous || !held)
        return;
    // Once the removal has settled: the region's items leave the window one by
    // one, and the focus falls back with them.
    QTimer::singleShot(0, back.previous, [back] {
        if (back.isDue())
            back.perform();
    });
}

void FocusTrap::giveBack()
{
    Return back { m_window, m_region, m_previous, m_regionAncestors };
    m_previous = nullptr;
    back.perform();
}

void FocusTrap::Return::perform() const
{
    QQuickItem *target = previous;
    if (!target)
        return;
    if (target->isEnabled() && target->isVisible()) {
        target->forceActiveFocus(Qt::PopupFocusReason);
        return;
    }
    // Still switched off or hidden behind the closing sheet, or the region went
    // first: as soon as it is back, unless the listener went somewhere else meanwhile.
    auto waits = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto retry = [back = *this, waits] {
        if (!back.previous || !back.previous->isEnabled() || !back.previous->isVisible())
            return;
        QObject::disconnect((*waits)[0]);
        QObject::disconnect((*waits)[1]);
        if (back.isDue())
            back.previous->forceActiveFocus(Qt::PopupFocusReason);
    };
    (*waits)[0] = QObject::connect(target, &QQuickItem::enabledChanged, target, retry);
    (*waits)[1] = QObject::connect(target, &QQuickItem::visibleChanged, target, retry);
}

void FocusTrap::engage()
{
    release();
    if (!m_region || !m_window)
        return;
    m_regionAncestors.clear();
    for (QQuickItem *at = m_region->parentItem(); at; at = at->parentItem())
        m_regionAncestors << at;
    // The window's own filter sees Tab before any item of the window could move
    // the focus by it.
    m_window->installEventFilter(this);
    engagedTraps().append(this);
    m_engaged = true;
}

void FocusTrap::release()
{
    if (!m_engaged)
        return;
    engagedTraps().removeAll(this);
    if (m_window)
        m_window->removeEventFilter(this);
    m_engaged = false;
}

bool FocusTrap::isTopmost() const
{
    const QList<FocusTrap *> &traps = engagedTraps();
    for (auto at = traps.crbegin(); at != traps.crend(); ++at) {
        if ((*at)->m_window == m_window)
            return *at == this;
    }
    return false;
}

bool FocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_region || !isTopmost())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Ctrl+Tab and Alt+Tab are no steps between the controls.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool backward = key->key() == Qt::Key_Backtab
        || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && !backward)
        return false;
    QQuickItem *focused = m_window->activeFocusItem();
    if (!holds(focused))
        focused = m_region;
    if (QQuickItem *next = nextInside(focused, !backward); next && next != focused)
        next->forceActiveFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Taken even when the region has no control: the focus stays where it is.
    return true;
}

QQuickItem *FocusTrap::nextInside(QQuickItem *from, bool forward) const
{
    // The window's focus chain is one ring over all its controls; walking it from
    // the focused control, the first one inside the region is the next step, and
    // past the region's last control the ring comes round to its first.
    QSet<QQuickItem *> seen;
    for (QQuickItem *at = from->nextItemInFocusChain(forward); at && !seen.contains(at);
         at = at->nextItemInFocusChain(forward)) {
        if (holds(at) && at != m_region)
            return at;
        seen.insert(at);
    }
    return nullptr;
}
