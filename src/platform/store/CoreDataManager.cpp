/*
 * Gives QML and models a list of one entity's records and passes store work to the shared object
 * context. Fetched records reach the list through setItems(), which resets the model and sends the
 * signals. Failures are written to the console and returned as false.
 */
#include "platform/store/CoreDataManager.h"

#include "platform/console/Console.h"

#include <QTimer>

CoreDataManager::CoreDataManager(ObjectContext &context, const EntityDescription &entity, QObject *parent)
    : QAbstractListModel(parent)
    , m_context(context)
    , m_entity(entity)
{
}

QObject *CoreDataManager::get(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

void CoreDataManager::setItems(QList<ManagedObject *> items)
{
    // Compared before the move below, which replaces the old list and its size.
    const bool countChanges = items.size() != m_items.size();
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    if (countChanges)
        emit countChanged();
    emit itemsChanged();
}

bool CoreDataManager::fetchEntities(const ObjectContext::FetchRequest &request)
{
    QString error;
    auto found = m_context.fetch(m_entity, request, &error);
    if (!found) {
        Console::line(QStringLiteral("Failed to fetch entities ") + error);
        return false;
    }
    setItems(std::move(*found));
    return true;
}

bool CoreDataManager::saveContext()
{
    if (!m_context.hasChanges())
        return true;
    QString error;
    if (m_context.save(&error))
        return true;
    Console::line(QStringLiteral("Failed to save context: ") + error);
    // The context is shared, so this also drops pending changes made through other managers.
    m_context.discardChanges();
    return false;
}

bool CoreDataManager::deleteAll()
{
    QString error;
    if (!m_context.batchDelete(m_entity, &error)) {
        Console::line(QStringLiteral("Failed to delete all data: ") + error);
        return false;
    }
    // The objects are already invalid or waiting for a batch commit, but stay readable until the
    // list lets go of them. With this as the timer's context, destroying the manager cancels the
    // call.
    QTimer::singleShot(0, this, [this] { setItems({}); });
    Console::line(QStringLiteral("Successfully deleted all records for ") + m_entity.name);
    return true;
}

void CoreDataManager::deleteEntity(ManagedObject *object)
{
    m_context.deleteObject(object);
    saveContext();
}

int CoreDataManager::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant CoreDataManager::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != ObjectRole)
        return {};
    return QVariant::fromValue<QObject *>(m_items.at(index.row()));
}

QHash<int, QByteArray> CoreDataManager::roleNames() const
{
    return { { ObjectRole, QByteArrayLiteral("object") } };
}
