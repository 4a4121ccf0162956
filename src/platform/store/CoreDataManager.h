#pragma once

#include "platform/store/ObjectContext.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

// The store facade over one entity that screens and models use: the fetched
// `items` (a list model for QML, role "object"), fetch with filter and sort, save,
// delete one, delete all. Every manager works on the same main-thread context, so
// what one inserts the others see.
class CoreDataManager : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Managers are made by the application")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { ObjectRole = Qt::UserRole + 1 };

    CoreDataManager(ObjectContext &context, const EntityDescription &entity, QObject *parent = nullptr);

    [[nodiscard]] const EntityDescription &entity() const { return m_entity; }
    [[nodiscard]] ObjectContext &manageObjectContext() const { return m_context; }

    [[nodiscard]] const QList<ManagedObject *> &items() const { return m_items; }
    template <typename T> [[nodiscard]] QList<T *> itemsAs() const
    {
        QList<T *> typed;
        typed.reserve(m_items.size());
        for (ManagedObject *object : m_items)
            typed.append(static_cast<T *>(object));
        return typed;
    }
    [[nodiscard]] int count() const { return int(m_items.size()); }
    Q_INVOKABLE QObject *get(int row) const;

    // A new record in the shared context; it is stored by the next saveContext().
    template <typename T> T *insertNew()
    {
        Q_ASSERT(&T::description() == &m_entity);
        return m_context.insertNew<T>();
    }

    // Replaces `items` with the matching records; on a failure `items` stay.
    bool fetchEntities(const ObjectContext::FetchRequest &request = {});
    // Saves the shared context when it has unsaved changes. A failed save is
    // reported and its changes are dropped, so the store stays consistent.
    bool saveContext();
    // Removes every record of the entity from the store without loading them;
    // `items` empty on the next turn of the event loop.
    bool deleteAll();
    void deleteEntity(ManagedObject *object);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void itemsChanged();

protected:
    void setItems(QList<ManagedObject *> items);

private:
    ObjectContext &m_context;
    const EntityDescription &m_entity;
    QList<ManagedObject *> m_items;
};
