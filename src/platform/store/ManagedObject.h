#pragma once

#include "platform/store/EntityDescription.h"

#include <QObject>

class ObjectContext;
class SqliteStatement;

// A record object of the object context: one object per stored row, changed in
// memory and written when the context saves.
class ManagedObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDeleted READ isDeleted NOTIFY deletedChanged)

public:
    enum class State { New, Inserted, Persistent, Updated, Deleted, Invalid };

    [[nodiscard]] virtual const EntityDescription &entity() const = 0;

    // 0 until the object's row exists.
    [[nodiscard]] qint64 rowId() const { return m_rowId; }
    [[nodiscard]] ObjectContext *context() const { return m_context; }
    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool hasChanges() const { return m_state == State::Inserted || m_state == State::Updated; }
    // Deleted from the store, or never kept; its values stay readable.
    [[nodiscard]] bool isDeleted() const { return m_state == State::Deleted || m_state == State::Invalid; }

    // Binds the entity's columns, in order, starting at parameter `first`.
    virtual void bindValues(SqliteStatement &statement, int first) const = 0;
    // Reads the entity's columns, in order, starting at column `first`.
    virtual void readValues(const SqliteStatement &statement, int first) = 0;

signals:
    void deletedChanged();

protected:
    explicit ManagedObject(QObject *parent = nullptr);
    // Every setter calls this before changing a stored value.
    void willChange();
    // Whether a setter announces its change. An object not saved yet is being
    // filled in by the code that made it, and nothing can be bound to it: for a
    // catalogue of thousands of rows the announcements would cost more than the
    // work.
    [[nodiscard]] bool announcesChanges() const
    {
        return m_state != State::Inserted && m_state != State::New;
    }

private:
    friend class ObjectContext;
    ObjectContext *m_context = nullptr;
    qint64 m_rowId = 0;
    State m_state = State::New;
};
