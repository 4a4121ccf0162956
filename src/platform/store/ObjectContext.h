#pragma once

#include "platform/store/EntityDescription.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/SqliteConnection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>
#include <memory>
#include <optional>

class QThread;

// An object context over the store, used on the thread that made it (the main
// thread's serves every model): one object per row (an identity map), changes
// tracked in memory, and a save that writes every pending change in one
// transaction. A batch makes many saves one transaction, so a multi-step
// replacement either lands whole or leaves the store as it was.
class ObjectContext : public QObject {
    Q_OBJECT

public:
    struct Sort {
        QString column;
        bool ascending = true;
    };
    struct FetchRequest {
        // A condition written by the caller's code with ? placeholders; values go
        // in `arguments` and are bound, never spliced.
        QString filter;
        QVariantList arguments;
        QList<Sort> sort;
    };

    // `entities` in dependency order: owners before what they own.
    ObjectContext(
        SqliteConnection &connection, QList<const EntityDescription *> entities, QObject *parent = nullptr);

    template <typename T> T *insertNew()
    {
        auto *object = new T(this);
        registerInserted(object);
        return object;
    }
    void deleteObject(ManagedObject *object);

    [[nodiscard]] bool hasChanges() const;
    // Writes every pending change; in a batch, into the batch's transaction.
    bool save(QString *error = nullptr);
    // Forgets unsaved changes: new objects are dropped, deleted ones come back and
    // changed ones read their stored values again.
    void discardChanges();

    // Saved rows of an entity that match, as objects (the same object for the same
    // row every time); none on a failure.
    std::optional<QList<ManagedObject *>> fetch(
        const EntityDescription &entity, const FetchRequest &request = {}, QString *error = nullptr);
    // The object of one row, loaded when not yet in memory; null when there is none.
    ManagedObject *object(const EntityDescription &entity, qint64 rowId);
    // Removes every row of the entity (and what the store cascades to) without
    // loading them; returns the deleted row ids.
    std::optional<QList<qint64>> batchDelete(const EntityDescription &entity, QString *error = nullptr);

    // Objects on their way from a context on one thread to a context on another
    // (handOver(), adopt()); whichever of them no context took are freed on the
    // thread they were handed to.
    struct HandedOver {
        HandedOver() = default;
        HandedOver(const HandedOver &) = delete;
        HandedOver &operator=(const HandedOver &) = delete;
        ~HandedOver();
        QList<ManagedObject *> objects;
        // Their one parent on the way: thousands of objects change threads and
        // owners as one.
        QObject *holder = nullptr;
    };
    // The objects of every saved row this context holds leave it for `thread`, for
    // a context there to adopt(): building a large set of objects need not be the
    // receiving thread's work. Called on this context's thread.
    [[nodiscard]] std::shared_ptr<HandedOver> handOver(QThread *thread);
    // Objects read from now on are made for handOver(): under the holder they leave
    // in, so handing thousands over moves none of them from parent to parent.
    void readForHandOver();
    // Takes handed-over objects of the same entities as the objects of their rows.
    // Takes none (they are freed) when this context already holds an object of one
    // of those rows; fetches then make their own.
    bool adopt(HandedOver &handedOver);
    // After a context on another connection committed: the objects of the rows of
    // `entity` it deleted, and of those the store removed with them, become
    // invalid; the objects it handed over for the rows it wrote are adopted when
    // they can be (whether they were is returned); then whoever watches the store
    // hears of the change.
    bool mergeChanges(
        const EntityDescription &entity, const QList<qint64> &deletedRows, HandedOver *written = nullptr);

    // How a batch makes sure every record's owner exists.
    enum class ReferenceChecks {
        // On every write, as outside a batch.
        Immediate,
        // Once over the whole store, just before the commit. The store's own
        // checks are off meanwhile, which lets a delete of every row of a table
        // empty it at once instead of row by row; deletes still reach what they
        // own.
        AtCommit,
    };
    Q_ENUM(ReferenceChecks)

    // Makes every save and batch delete until commit() one transaction. Nothing
    // lands unless commit() is called: the guard rolls the batch back when it goes
    // out of scope uncommitted, whichever way the code leaves.
    class Batch {
    public:
        explicit Batch(ObjectContext &context, ReferenceChecks checks = ReferenceChecks::Immediate);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // False when the batch could not start (another is open, or the store
        // refused); errorString() says why.
        [[nodiscard]] bool isOpen() const { return m_open; }
        [[nodiscard]] const QString &errorString() const { return m_error; }
        // Lands the batch; on a failure it has rolled back.
        bool commit(QString *error = nullptr);

    private:
        ObjectContext &m_context;
        bool m_open = false;
        QString m_error;
    };

    [[nodiscard]] bool inBatch() const { return m_batch.has_value(); }

    // Whether the entity has any saved row, and how many, without loading objects.
    [[nodiscard]] bool exists(const EntityDescription &entity);
    [[nodiscard]] qint64 count(const EntityDescription &entity);

    // Objects of rows that were deleted (or never stored) stay readable for whoever
    // still shows them; once nothing does, this frees them. They go on the next
    // turn of the event loop.
    void releaseInvalidated();
    // Keeps an object through releaseInvalidated() while a user of it needs more
    // than what a screen shows (the item playing, whose listen is still to be
    // counted). Every retain is matched by one unretain.
    void retain(ManagedObject *object);
    void unretain(ManagedObject *object);
    // Record objects alive in the context, released ones not yet gone included.
    [[nodiscard]] int liveObjectCount() const;

    [[nodiscard]] SqliteConnection &connection() { return m_connection; }

signals:
    // After changes reached the store for good (a save outside a batch, or a
    // batch's commit, or a batch delete outside a batch).
    void didSave();

private:
    friend class ManagedObject;

    bool beginBatch(QString *error, ReferenceChecks checks);
    bool commitBatch(QString *error);
    void rollbackBatch();
    void markInvalid(ManagedObject *object);

    void registerInserted(ManagedObject *object);
    void markUpdated(ManagedObject *object);
    bool writePending(QString *error);
    void finishWrite();
    void invalidate(ManagedObject *object);
    bool deleteOwnedRows(const EntityDescription &entity, qint64 rowId, QString *error);
    [[nodiscard]] bool everyRowReachedFrom(const EntityDescription &entity, const EntityDescription &root);
    bool checkReferences(QString *error);
    void enforceReferences();
    // After rows of `entity` were deleted for good: their objects, and those of
    // the rows the store removed with them, become invalid.
    void invalidateDeletedRows(const EntityDescription &entity, const QList<qint64> &deletedRows);
    [[nodiscard]] const QString &insertSql(const EntityDescription &entity);
    [[nodiscard]] SqliteStatement &insertStatement(const EntityDescription &entity);
    [[nodiscard]] const QString &updateSql(const EntityDescription &entity);
    [[nodiscard]] QString selectSql(const EntityDescription &entity) const;

    SqliteConnection &m_connection;
    QList<const EntityDescription *> m_entities;
    QHash<const EntityDescription *, QHash<qint64, ManagedObject *>> m_objects;
    QList<ManagedObject *> m_inserted;
    QList<ManagedObject *> m_updated;
    QList<ManagedObject *> m_deleted;
    QHash<const EntityDescription *, QString> m_insertSql;
    // Owned by the connection, which keeps a prepared statement for its lifetime.
    QHash<const EntityDescription *, SqliteStatement *> m_insertStatements;
    QHash<const EntityDescription *, QString> m_updateSql;

    // Whether the object is this context's to free: made here, or adopted.
    [[nodiscard]] bool owns(const ManagedObject *object) const;

    // The parents of adopted objects and of those read for handing over, children
    // of this context.
    QSet<QObject *> m_holders;
    QObject *m_readHolder = nullptr;
    // Objects that no longer stand for a row, kept until releaseInvalidated().
    QList<QPointer<ManagedObject>> m_invalidated;
    QHash<const ManagedObject *, int> m_retained;

    struct OpenBatch {
        std::unique_ptr<SqliteTransaction> transaction;
        QList<ManagedObject *> inserted;
        QList<ManagedObject *> updated;
        QList<ManagedObject *> deleted;
        QHash<const EntityDescription *, QList<qint64>> batchDeleted;
        bool referenceChecksDeferred = false;
    };
    std::optional<OpenBatch> m_batch;
};
