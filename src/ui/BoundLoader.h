#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

// Loader for components declared in a file with bound components. Qt 6.4's Loader
// creates every item in a context of its own, which a bound component refuses;
// this one creates it in the component's own context, as a delegate view does.
// Otherwise it behaves as a Loader: a focus scope that shows `sourceComponent`
// while `active`, sizes the item to an explicitly sized loader, and else takes
// the item's size as its implicit size.
class BoundLoader : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent *sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
            sourceComponentChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit BoundLoader(QQuickItem *parent = nullptr);
    ~BoundLoader() override;

    [[nodiscard]] QQmlComponent *sourceComponent() const { return m_component; }
    void setSourceComponent(QQmlComponent *component);
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QQuickItem *item() const { return m_item; }

signals:
    void sourceComponentChanged();
    void activeChanged();
    void itemChanged();
    void loaded();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void load();
    void clear();
    void updateSize(bool loaderGeometryChanged);

    QPointer<QQmlComponent> m_component;
    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_waitForComponent;
    bool m_active = true;
    bool m_updatingSize = false;
};
