#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

// A sheet's or dialog's hold on the keyboard while `active`: the focus moves into
// `region` (to `initial`, when given) as it opens; Tab and Shift+Tab go round the
// region's own controls, wrapping at either end, and never reach what lies behind
// it; and once it closes, or goes away, the focus is back on the control that had
// it before. Of several active traps in a window, the one activated last holds the
// keys (a dialog opened over a sheet) until it lets go. ModalFocus wraps it.
class FocusTrap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem *region READ region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(QQuickItem *initial READ initial WRITE setInitial NOTIFY initialChanged)

public:
    explicit FocusTrap(QObject *parent = nullptr);
    ~FocusTrap() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QQuickItem *region() const { return m_region; }
    void setRegion(QQuickItem *region);
    [[nodiscard]] QQuickItem *initial() const { return m_initial; }
    void setInitial(QQuickItem *initial);

    // Whether `item` is the region or lies inside it.
    Q_INVOKABLE [[nodiscard]] bool holds(const QQuickItem *item) const;

signals:
    void activeChanged();
    void regionChanged();
    void initialChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void enter();
    void leave();
    void engage();
    void release();
    void followFocus();
    // Gives the focus back to where it was, now or once that control can take it.
    void giveBack();
    // The same when the region leaves the window or goes away while open.
    void giveBackOnRemoval();
    [[nodiscard]] bool focusIsAstray() const;
    [[nodiscard]] bool isTopmost() const;
    // The next control inside the region from `from`; null when it has none.
    [[nodiscard]] QQuickItem *nextInside(QQuickItem *from, bool forward) const;

    bool m_active = false;
    QPointer<QQuickItem> m_region;
    QPointer<QQuickItem> m_initial;
    QPointer<QQuickWindow> m_window;
    // Where the listener's focus last was outside the region: a control whose focus
    // fell back to an enclosing scope (hidden or switched off) still counts.
    QPointer<QQuickItem> m_lastOutside;
    QPointer<QQuickItem> m_current;
    QPointer<QQuickItem> m_previous;
    // The region's ancestors: focus falls back to them when the region goes.
    QList<QPointer<QQuickItem>> m_regionAncestors;
    bool m_engaged = false;
    bool m_focusInside = false;

    // Giving the focus back, told apart from the trap: it may have to wait for the
    // control beyond the trap's own life (an alert's loader takes the trap along).
    struct Return {
        QPointer<QQuickWindow> window;
        QPointer<QQuickItem> region;
        QPointer<QQuickItem> previous;
        QList<QPointer<QQuickItem>> regionAncestors;

        // The focus is inside the region, or fell back from it or from `previous`.
        [[nodiscard]] bool isDue() const;
        void perform() const;
    };
};
