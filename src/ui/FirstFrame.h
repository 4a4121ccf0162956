#pragma once

#include <QMetaObject>
#include <QQuickItem>

// Turns `drawn` on once the window it stands in has shown a frame, and keeps it
// on: what is not in the first frame can be made after it, while the window
// waits for nothing it does not show.
//     FirstFrame { id: firstFrame }
//     BoundLoader { active: firstFrame.drawn; ... }
class FirstFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged)

public:
    explicit FirstFrame(QQuickItem *parent = nullptr);

    [[nodiscard]] bool isDrawn() const { return m_drawn; }

signals:
    void drawnChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watch(QQuickWindow *window);

    QMetaObject::Connection m_frameSwapped;
    bool m_drawn = false;
};
