#pragma once

#include <QObject>
#include <QQmlEngine>

// Whether the listener is steering with the keyboard: a key press turns the focus
// ring on, a mouse press or a touch turns it off again. A ring that shows after a
// click only distracts; one that hides while tabbing leaves the listener lost.
// The QML singleton `KeyboardFocus`; FocusRing reads it.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ringVisible READ ringVisible NOTIFY ringVisibleChanged)

public:
    explicit KeyboardFocus(QObject *parent = nullptr);

    [[nodiscard]] bool ringVisible() const { return m_ringVisible; }

signals:
    void ringVisibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setRingVisible(bool visible);

    bool m_ringVisible = false;
};
