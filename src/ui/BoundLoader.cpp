/*
 * Creates the component's item in the component's own context and keeps loader and item sizes in
 * step. The setters, componentComplete() and a component that finishes loading all lead to load(),
 * which drops the old item first and then stays empty, waits or creates. Until the loader is
 * complete the setters only store their values, so the first creation sees them together.
 * updateSize() carries sizes both ways: down to the item where the loader has an explicit size, up
 * as the implicit size otherwise.
 */
#include "ui/BoundLoader.h"

#include <QQmlContext>
#include <QQmlInfo>

BoundLoader::BoundLoader(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

BoundLoader::~BoundLoader()
{
    // The item is a QObject child and outlives this destructor body, so its size signals must no
    // longer reach updateSize() on a half-destroyed loader.
    disconnect(m_waitForComponent);
    if (m_item)
        m_item->disconnect(this);
}

void BoundLoader::setSourceComponent(QQmlComponent *component)
{
    if (component == m_component)
        return;
    m_component = component;
    if (isComponentComplete())
        load();
    emit sourceComponentChanged();
}

void BoundLoader::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (isComponentComplete())
        load();
    emit activeChanged();
}

void BoundLoader::componentComplete()
{
    QQuickItem::componentComplete();
    load();
}

void BoundLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move also arrives here and needs no resizing.
    if (newGeometry.size() != oldGeometry.size())
        updateSize(true);
}

void BoundLoader::clear()
{
    // Ends any wait for an earlier component, so at most one such connection exists, even when
    // load() is itself called by it.
    disconnect(m_waitForComponent);
    if (!m_item)
        return;
    QQuickItem *old = m_item;
    // Forgotten before the item is hidden, so whatever that triggers finds no item here.
    m_item = nullptr;
    old->disconnect(this);
    // Not at once: the item may be running the handler that switched it away.
    old->setParentItem(nullptr);
    old->setVisible(false);
    old->deleteLater();
}

void BoundLoader::load()
{
    // Remembered because clear() empties m_item; a loader that had nothing to lose does not
    // announce a change.
    const bool hadItem = m_item != nullptr;
    clear();
    if (!m_active || !m_component) {
        if (hadItem) {
            updateSize(false);
            emit itemChanged();
        }
        return;
    }
    if (m_component->isLoading()) {
        // Any status change runs load() from the top, which waits again, creates the item or
        // reports the errors.
        m_waitForComponent = connect(m_component, &QQmlComponent::statusChanged, this, &BoundLoader::load);
        if (hadItem)
            emit itemChanged();
        return;
    }

    QQmlContext *context = m_component->creationContext();
    // Components made in C++ rather than by QML have no creation context.
    if (!context)
        context = qmlContext(this);
    QObject *object = m_component->isReady() ? m_component->beginCreate(context) : nullptr;
    auto *created = qobject_cast<QQuickItem *>(object);
    if (!created) {
        if (object) {
            qmlWarning(this) << "the component's root is not an Item";
            // Each beginCreate() needs its completeCreate(), even for an object about to be
            // deleted.
            m_component->completeCreate();
            delete object;
        } else {
            qmlWarning(this, m_component->errors());
        }
        if (hadItem)
            emit itemChanged();
        return;
    }
    // Size and parents before the item's bindings first run, as Loader does.
    if (widthValid())
        created->setWidth(width());
    if (heightValid())
        created->setHeight(height());
    // The first parent owns the item, the second places it in the scene; both are needed.
    created->setParent(this);
    created->setParentItem(this);
    m_component->completeCreate();

    // Set and connected only now, so size changes during creation do not reach updateSize(); the
    // call below catches up once.
    m_item = created;
    const auto itemResized = [this] { updateSize(false); };
    connect(created, &QQuickItem::widthChanged, this, itemResized);
    connect(created, &QQuickItem::heightChanged, this, itemResized);
    connect(created, &QQuickItem::implicitWidthChanged, this, itemResized);
    connect(created, &QQuickItem::implicitHeightChanged, this, itemResized);
    updateSize(true);
    emit itemChanged();
    emit loaded();
}

void BoundLoader::updateSize(bool loaderGeometryChanged)
{
    if (!m_item) {
        setImplicitSize(0, 0);
        return;
    }
    // Only a change on the loader's side pushes sizes down. With a width of 200 set and no height,
    // the item becomes 200 wide and keeps its own height, which the loader then reports.
    if (loaderGeometryChanged && widthValid() && heightValid())
        m_item->setSize(size());
    else if (loaderGeometryChanged && widthValid())
        m_item->setWidth(width());
    else if (loaderGeometryChanged && heightValid())
        m_item->setHeight(height());
    // setImplicitSize() can change the loader's geometry and come back here through
    // geometryChange(); the nested call stops at this point.
    if (m_updatingSize)
        return;
    m_updatingSize = true;
    // Explicitly sized, the loader sizes the item and reports the item's own
    // implicit size; otherwise it takes the item's size.
    setImplicitSize(widthValid() ? m_item->implicitWidth() : m_item->width(),
        heightValid() ? m_item->implicitHeight() : m_item->height());
    m_updatingSize = false;
}
