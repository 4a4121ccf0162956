/*
 * Keeps record objects in step with their SQLite rows. New, changed and deleted objects collect in
 * three pending lists; save() writes those lists in one transaction, and finishWrite() then moves
 * the objects to their saved state. Reads go through fetch(), which keeps one object per row in
 * m_objects, so a second fetch of a row gives the same pointer. Between beginBatch() and
 * commitBatch(), saves share one transaction, and m_batch records what they touched so that
 * rollbackBatch() can put the objects back. Saved objects can move to another context and thread
 * through handOver() and adopt().
 */
#include "platform/store/ObjectContext.h"

#include <QLoggingCategory>
#include <QThread>
#include <sqlite3.h>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

using namespace Qt::StringLiterals;

namespace {

// Makes a name an SQL identifier, so that one which is also a keyword still parses: order becomes
// "order", quotes included.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// The type the variant holds picks the SQLite type, because SQLite can treat the number 5 and the
// text 5 as different values. `index` counts from 1, as SQLite's parameters do.
void bindArgument(SqliteStatement &statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        statement.bind(index, value.toLongLong());
        break;
    case QMetaType::Double:
        statement.bind(index, value.toDouble());
        break;
    case QMetaType::QString:
        statement.bind(index, value.toString());
        break;
    // Types without a case go in as text. An empty QVariant() lands here too and becomes NULL,
    // with which a filter such as "x = ?" matches no row.
    default:
        if (value.isNull())
            statement.bindNull(index);
        else
            statement.bind(index, value.toString());
    }
}

// The walk starts at the owner, so an entity does not descend from itself; callers delete the
// ancestor's own rows separately. If A owns B and B owns C, C descends from A by way of B.
bool descendsFrom(const EntityDescription *entity, const EntityDescription *ancestor)
{
    for (const EntityDescription *owner = entity->owner; owner; owner = owner->owner) {
        if (owner == ancestor)
            return true;
    }
    return false;
}

// The rows of `entity` that the store removes by cascading when the rows of
// `root` matching `rootRows` go: those whose owner chain reaches such a row.
// `rootRows` is a condition on the column that holds a root row id.
QString cascadedRows(const EntityDescription &entity, const EntityDescription &root, const QString &rootRows)
{
    const QString owned = quoted(entity.ownerColumn);
    // The recursion ends here. Callers ask descendsFrom() first: an owner chain that missed `root`
    // would run on into a null owner.
    if (entity.owner == &root)
        return owned + u' ' + rootRows;
    // If A owns B through column a, and B owns C through column b, the rows of C under one A are
    // "b" IN (SELECT pk FROM "B" WHERE "a" = ?). However deep the chain, `rootRows` appears once,
    // so there is one parameter to bind.
    return owned
        + QStringLiteral(" IN (SELECT pk FROM %1 WHERE %2)")
              .arg(quoted(entity.owner->name), cascadedRows(*entity.owner, root, rootRows));
}

} // namespace

// `entities` is expected to list an owner before what it owns: writePending() inserts in this
// order, and dependents are deleted in the reverse one. With A, B and C each owning the next, rows
// go in as A, B, C, and deleting an A removes C rows before B rows.
ObjectContext::ObjectContext(
    SqliteConnection &connection, QList<const EntityDescription *> entities, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_entities(std::move(entities))
{
}

// The object has no row id yet, so it is not in m_objects until finishWrite() puts it there.
// Register an object once: a second entry in the list would be inserted as a second row.
void ObjectContext::registerInserted(ManagedObject *object)
{
    object->m_context = this;
    object->m_state = ManagedObject::State::Inserted;
    m_inserted.append(object);
}

// Neither looks for a duplicate nor changes the object's state; both are the caller's to handle.
// An object listed twice would be written twice by one save.
void ObjectContext::markUpdated(ManagedObject *object)
{
    m_updated.append(object);
}

// For a stored object this only queues the deletion: the row goes at the next save, and
// deletedChanged follows once that is committed. Until then discardChanges() can take it back.
void ObjectContext::deleteObject(ManagedObject *object)
{
    if (!object || object->m_context != this || object->isDeleted())
        return;
    if (object->m_state == ManagedObject::State::Inserted) {
        // Never stored: forgetting it is the whole deletion.
        m_inserted.removeOne(object);
        markInvalid(object);
        emit object->deletedChanged();
        return;
    }
    // A change still waiting to be written is pointless for a row about to go.
    m_updated.removeOne(object);
    object->m_state = ManagedObject::State::Deleted;
    m_deleted.append(object);
}

bool ObjectContext::hasChanges() const
{
    return !m_inserted.isEmpty() || !m_updated.isEmpty() || !m_deleted.isEmpty();
}

// Built once per entity and kept under the description's address, so a description has to stay in
// place as long as the context. Columns title and year give ("title","year") VALUES (?,?); pk is
// left out, so SQLite assigns the row id.
const QString &ObjectContext::insertSql(const EntityDescription &entity)
{
    QString &sql = m_insertSql[&entity];
    if (sql.isEmpty()) {
        QStringList columns;
        QStringList placeholders;
        for (const QString &column : entity.columns) {
            columns.append(quoted(column));
            placeholders.append(QStringLiteral("?"));
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(entity.name), columns.join(u','), placeholders.join(u','));
    }
    return sql;
}

SqliteStatement &ObjectContext::insertStatement(const EntityDescription &entity)
{
    // A catalogue inserts thousands of rows one save at a time: finding the
    // statement by its text and clearing its bindings each time would cost more
    // than the insert. Every column is bound again before each run.
    SqliteStatement *&statement = m_insertStatements[&entity];
    // The statement belongs to the connection and only its address is kept here. One that is no
    // longer valid is asked for again.
    if (!statement || !statement->isValid())
        statement = &m_connection.statement(insertSql(entity));
    return *statement;
}

// Sets every column, whichever one changed, so one text serves all updates of an entity. The row
// id is the last parameter: with two columns, pk is parameter 3.
const QString &ObjectContext::updateSql(const EntityDescription &entity)
{
    QString &sql = m_updateSql[&entity];
    if (sql.isEmpty()) {
        QStringList assignments;
        for (const QString &column : entity.columns)
            assignments.append(quoted(column) + QStringLiteral("=?"));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE pk=?").arg(quoted(entity.name), assignments.join(u','));
    }
    return sql;
}

// pk is column 0 and the entity's own columns follow from 1, which is why callers pass 1 to
// readValues().
QString ObjectContext::selectSql(const EntityDescription &entity) const
{
    QStringList columns { QStringLiteral("pk") };
    for (const QString &column : entity.columns)
        columns.append(quoted(column));
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), quoted(entity.name));
}

// Leaves the pending lists and the states as they are, so a failed write can be tried again or
// discarded. The one trace it leaves on objects is the row id of those inserted, which save()
// clears on failure.
bool ObjectContext::writePending(QString *error)
{
    auto fail = [&](SqliteStatement &statement, const QString &what) {
        if (error)
            *error = what + QStringLiteral(": ") + statement.errorString();
        return false;
    };
    // Going entity by entity stores owners before the rows that refer to them, whatever order the
    // objects were made in. An entity has to be in m_entities for its new objects to be written.
    for (const EntityDescription *entity : std::as_const(m_entities)) {
        for (ManagedObject *object : std::as_const(m_inserted)) {
            if (&object->entity() != entity)
                continue;
            SqliteStatement &insert = insertStatement(*entity);
            object->bindValues(insert, 1);
            if (!insert.execute())
                return fail(insert, QStringLiteral("cannot insert into ") + entity->name);
            // Read straight after the insert, as the next insert on this connection replaces it.
            object->m_rowId = sqlite3_last_insert_rowid(m_connection.handle());
        }
    }
    // Updates follow the inserts, so a changed row can refer to one that was stored a moment ago.
    for (ManagedObject *object : std::as_const(m_updated)) {
        const EntityDescription &entity = object->entity();
        SqliteStatement &update = m_connection.statement(updateSql(entity));
        object->bindValues(update, 1);
        // The columns took parameters 1 to n, so the row id is n + 1: parameter 4 for three
        // columns.
        update.bind(int(entity.columns.size()) + 1, object->m_rowId);
        if (!update.execute())
            return fail(update, QStringLiteral("cannot update ") + entity.name);
    }
    for (ManagedObject *object : std::as_const(m_deleted)) {
        if (!deleteOwnedRows(object->entity(), object->m_rowId, error))
            return false;
        SqliteStatement &remove = m_connection.statement(
            QStringLiteral("DELETE FROM %1 WHERE pk=?").arg(quoted(object->entity().name)));
        remove.bind(1, object->m_rowId);
        if (!remove.execute())
            return fail(remove, QStringLiteral("cannot delete from ") + object->entity().name);
    }
    return true;
}

// Works from the deepest dependents upwards, because the condition for a deep row looks through
// the rows above it. If the B rows went first, the subquery that finds their C rows would come
// back empty and the C rows would stay.
bool ObjectContext::deleteOwnedRows(const EntityDescription &entity, qint64 rowId, QString *error)
{
    // What the store's cascade would remove, removed here, so a delete reaches the
    // same rows whether or not the store's checks are on.
    for (auto it = m_entities.crbegin(); it != m_entities.crend(); ++it) {
        if (!descendsFrom(*it, &entity))
            continue;
        SqliteStatement &remove = m_connection.statement(
            QStringLiteral("DELETE FROM %1 WHERE %2")
                .arg(quoted((*it)->name), cascadedRows(**it, entity, QStringLiteral("= ?"))));
        remove.bind(1, rowId);
        if (!remove.execute()) {
            if (error)
                *error = QStringLiteral("cannot delete from %1: %2").arg((*it)->name, remove.errorString());
            return false;
        }
    }
    return true;
}

// Called once the rows are written. Inserted objects now have their row ids and enter m_objects
// under them, so later fetches find them instead of making second objects.
void ObjectContext::finishWrite()
{
    for (ManagedObject *object : std::as_const(m_inserted)) {
        object->m_state = ManagedObject::State::Persistent;
        m_objects[&object->entity()].insert(object->m_rowId, object);
    }
    for (ManagedObject *object : std::as_const(m_updated))
        object->m_state = ManagedObject::State::Persistent;
    for (ManagedObject *object : std::as_const(m_deleted))
        m_objects[&object->entity()].remove(object->m_rowId);

    // A batch may still roll back, so its objects are only recorded here. Deleted ones are
    // invalidated and announced by commitBatch().
    if (m_batch) {
        m_batch->inserted += m_inserted;
        m_batch->updated += m_updated;
        m_batch->deleted += m_deleted; // they stay Deleted until the commit
    } else {
        for (ManagedObject *object : std::as_const(m_deleted)) {
            markInvalid(object);
            emit object->deletedChanged();
        }
    }
    m_inserted.clear();
    m_updated.clear();
    m_deleted.clear();
}

// With nothing pending this succeeds without opening a transaction or emitting didSave.
bool ObjectContext::save(QString *error)
{
    if (!hasChanges())
        return true;
    // Row ids given out by a write that failed stand for nothing. The objects go back to 0 and
    // stay in m_inserted for another try.
    const auto forgetRowIds = [this] {
        for (ManagedObject *object : std::as_const(m_inserted))
            object->m_rowId = 0;
    };
    // The open batch already holds the transaction. didSave waits for commitBatch(), since nothing
    // is final before that.
    if (m_batch) {
        if (!writePending(error)) {
            forgetRowIds();
            return false;
        }
        finishWrite();
        return true;
    }
    SqliteTransaction transaction(m_connection);
    if (!transaction.isActive()) {
        if (error)
            *error = m_connection.errorString();
        return false;
    }
    // On failure all three lists are intact: the caller can save again or call discardChanges().
    if (!writePending(error) || !transaction.commit(error)) {
        forgetRowIds();
        return false;
    }
    // Comes before the signal, so that receivers of didSave find saved states and no pending
    // changes.
    finishWrite();
    emit didSave();
    return true;
}

void ObjectContext::discardChanges()
{
    for (ManagedObject *object : std::as_const(m_inserted)) {
        object->m_rowId = 0;
        markInvalid(object);
        emit object->deletedChanged();
    }
    for (ManagedObject *object : std::as_const(m_deleted))
        object->m_state = ManagedObject::State::Persistent;
    // The old values are not kept in memory, so they are read from the store again. Inside a batch
    // that means the values the batch's last save wrote.
    for (ManagedObject *object : std::as_const(m_updated)) {
        SqliteStatement &query
            = m_connection.statement(selectSql(object->entity()) + QStringLiteral(" WHERE pk=?"));
        query.bind(1, object->m_rowId);
        if (query.step())
            object->readValues(query, 1);
        query.reset();
        object->m_state = ManagedObject::State::Persistent;
    }
    m_inserted.clear();
    m_deleted.clear();
    m_updated.clear();
}

// Gives no list on failure and an empty one when nothing matches. The filter and the order are
// judged by the stored rows: unsaved new objects are missing, and an object whose deletion is
// still pending is included.
std::optional<QList<ManagedObject *>> ObjectContext::fetch(
    const EntityDescription &entity, const FetchRequest &request, QString *error)
{
    QString sql = selectSql(entity);
    if (!request.filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + request.filter;
    QStringList order;
    for (const Sort &sort : request.sort) {
        // SQLite may take a quoted name it does not know for a plain string, and the sort would
        // then silently do nothing. An unknown column is therefore refused here.
        if (sort.column != u"pk" && !entity.hasColumn(sort.column)) {
            if (error)
                *error = QStringLiteral("%1 has no attribute %2").arg(entity.name, sort.column);
            return std::nullopt;
        }
        order.append(
            quoted(sort.column) + (sort.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    }
    // Sorting by title descending ends as "title" DESC,pk ASC, so equal titles come in the same
    // order each time.
    order.append(QStringLiteral("pk ASC")); // store order breaks ties
    sql += QStringLiteral(" ORDER BY ") + order.join(u',');

    SqliteStatement &query = m_connection.statement(sql);
    if (!query.isValid()) {
        if (error)
            *error = query.errorString();
        return std::nullopt;
    }
    for (int i = 0; i < request.arguments.size(); ++i)
        bindArgument(query, i + 1, request.arguments.at(i));

    QHash<qint64, ManagedObject *> &known = m_objects[&entity];
    QList<ManagedObject *> results;
    while (query.step()) {
        const qint64 rowId = query.int64(0);
        // A reference into the map: null for a row not met before, and assigning to it below
        // registers the new object.
        ManagedObject *&object = known[rowId];
        // A row already known is not read again, so unsaved edits survive a fetch. It also means
        // that a value changed in the store by other means does not show up in the object.
        if (!object) {
            object = entity.create();
            // After readForHandOver() new objects gather under the holder, so handOver() can move
            // them all at once.
            object->setParent(m_readHolder ? m_readHolder : static_cast<QObject *>(this));
            object->m_context = this;
            object->m_rowId = rowId;
            object->m_state = ManagedObject::State::Persistent;
            object->readValues(query, 1);
        }
        results.append(object);
    }
    // step() returns false both at the end and on an error; only this check tells a complete list
    // from one cut short.
    if (query.hasError()) {
        if (error)
            *error = query.errorString();
        query.reset();
        return std::nullopt;
    }
    query.reset();
    return results;
}

// A loaded object is returned without a query. Null stands for row id 0, for a missing row and for
// a failed read alike.
ManagedObject *ObjectContext::object(const EntityDescription &entity, qint64 rowId)
{
    if (rowId == 0)
        return nullptr;
    if (ManagedObject *known = m_objects.value(&entity).value(rowId))
        return known;
    FetchRequest request;
    request.filter = QStringLiteral("pk=?");
    request.arguments = { QVariant(rowId) };
    const auto found = fetch(entity, request);
    return found && !found->isEmpty() ? found->constFirst() : nullptr;
}

// For an object whose row has already gone from the store. It also leaves m_updated, or the next
// save would try to update a row that is not there.
void ObjectContext::invalidate(ManagedObject *object)
{
    m_objects[&object->entity()].remove(object->m_rowId);
    m_updated.removeOne(object);
    markInvalid(object);
    emit object->deletedChanged();
}

// The object is only queued, because others may still hold a pointer to it; releaseInvalidated()
// frees it. The state check keeps it from being queued twice.
void ObjectContext::markInvalid(ManagedObject *object)
{
    if (object->m_state != ManagedObject::State::Invalid)
        m_invalidated.append(object);
    object->m_state = ManagedObject::State::Invalid;
}

// An object someone has given another parent is not counted as the context's own and is not freed
// by it.
bool ObjectContext::owns(const ManagedObject *object) const
{
    QObject *parent = object->parent();
    return parent == this || m_holders.contains(parent);
}

void ObjectContext::releaseInvalidated()
{
    // Holders emptied by earlier releases go now, their objects gone.
    for (auto holder = m_holders.begin(); holder != m_holders.end();) {
        // The read holder stays even when empty, since fetch() goes on using it as a parent.
        if (*holder != m_readHolder && (*holder)->children().isEmpty()) {
            delete *holder;
            holder = m_holders.erase(holder);
        } else {
            ++holder;
        }
    }
    // The list is taken out first because the loop puts retained objects back into m_invalidated.
    const QList<QPointer<ManagedObject>> released = std::exchange(m_invalidated, {});
    for (ManagedObject *object : released) {
        if (!object)
            continue;
        if (m_retained.contains(object)) {
            m_invalidated.append(object); // freed by a later release
            continue;
        }
        // Only what the context made is its to free.
        if (owns(object) && object->m_state == ManagedObject::State::Invalid)
            object->deleteLater();
    }
}

// Calls are counted: two retain() calls need two unretain() calls. Retaining only postpones the
// freeing; the object can still be deleted and become invalid.
void ObjectContext::retain(ManagedObject *object)
{
    if (object)
        ++m_retained[object];
}

void ObjectContext::unretain(ManagedObject *object)
{
    const auto held = m_retained.find(object);
    if (held != m_retained.end() && --held.value() <= 0)
        m_retained.erase(held);
}

// The search goes through all levels, so objects under adopted holders count, as do invalid ones
// not freed yet.
int ObjectContext::liveObjectCount() const
{
    return int(findChildren<ManagedObject *>().size());
}

// Looks at stored rows only and stops at the first. A failed query reads as "none".
bool ObjectContext::exists(const EntityDescription &entity)
{
    SqliteStatement &query
        = m_connection.statement(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoted(entity.name)));
    const bool found = query.step() && query.int64(0) != 0;
    query.reset();
    return found;
}

qint64 ObjectContext::count(const EntityDescription &entity)
{
    SqliteStatement &query
        = m_connection.statement(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(entity.name)));
    const qint64 rows = query.step() ? query.int64(0) : 0;
    query.reset();
    return rows;
}

// Has to run after the delete has landed, because the dependents are found by asking the store
// what is left. If objects for rows 4, 7 and 9 are loaded and the store still has 4 and 9, the
// object for 7 is invalidated.
void ObjectContext::invalidateDeletedRows(const EntityDescription &entity, const QList<qint64> &deletedRows)
{
    // Only the rows that went: objects inserted after the delete, in the same
    // batch, are alive.
    for (const qint64 rowId : deletedRows) {
        if (ManagedObject *object = m_objects.value(&entity).value(rowId))
            invalidate(object);
    }
    // Rows the store removed by cascading go too.
    for (const EntityDescription *dependent : std::as_const(m_entities)) {
        // The query reads the dependent's whole list of row ids, so it is spared when none of its
        // objects are loaded.
        if (!descendsFrom(dependent, &entity) || m_objects.value(dependent).isEmpty())
            continue;
        QSet<qint64> remaining;
        SqliteStatement &query
            = m_connection.statement(QStringLiteral("SELECT pk FROM ") + quoted(dependent->name));
        while (query.step())
            remaining.insert(query.int64(0));
        query.reset();
        // A copy, as invalidate() removes entries from m_objects during the loop.
        const QList<ManagedObject *> known = m_objects.value(dependent).values();
        for (ManagedObject *object : known) {
            if (!remaining.contains(object->m_rowId))
                invalidate(object);
        }
    }
}

ObjectContext::HandedOver::~HandedOver()
{
    // Whatever no context took goes with its holder.
    if (holder)
        holder->deleteLater();
}

void ObjectContext::readForHandOver()
{
    if (m_readHolder)
        return;
    m_readHolder = new QObject(this);
    m_holders.insert(m_readHolder);
}

// Takes the saved objects out of this context and sends them to `thread`, where another context
// can adopt() them. To be called on the context's own thread: Qt lets an object be moved only from
// the thread it lives in.
std::shared_ptr<ObjectContext::HandedOver> ObjectContext::handOver(QThread *thread)
{
    auto handedOver = std::make_shared<HandedOver>();
    QObject *holder = m_readHolder ? m_readHolder : new QObject;
    m_holders.remove(m_readHolder);
    m_readHolder = nullptr;
    // Qt does not move an object that has a parent to another thread.
    holder->setParent(nullptr);
    // In the order they were made: each then leaves from the front of the list of
    // children, which costs nothing, rather than from the middle.
    QObjectList made = children();
    for (const QObject *adopted : std::as_const(m_holders))
        made += adopted->children();
    made += holder->children();
    for (QObject *child : std::as_const(made)) {
        auto *object = qobject_cast<ManagedObject *>(child);
        if (!object)
            continue;
        QHash<qint64, ManagedObject *> &known = m_objects[&object->entity()];
        const auto held = known.constFind(object->m_rowId);
        // Only an object that m_objects lists for its row, with nothing pending, may leave. New,
        // changed and deleted ones are still in this context's lists, and moving them would leave
        // those lists pointing into another thread.
        if (object->m_state != ManagedObject::State::Persistent || held == known.cend()
            || held.value() != object) {
            // What does not stand for a saved row stays.
            if (object->parent() == holder)
                object->setParent(this);
            continue;
        }
        known.erase(held);
        if (object->parent() != holder)
            object->setParent(holder);
        // Without a context the object belongs to nobody until adopt() sets the new one.
        object->m_context = nullptr;
        handedOver->objects.append(object);
    }
    // Children change threads with their parent.
    holder->moveToThread(thread);
    handedOver->holder = holder;
    return handedOver;
}

bool ObjectContext::adopt(HandedOver &handedOver)
{
    // Checked before anything changes, so a refusal leaves both sides as they were. Taking a row
    // that is already loaded here would make two objects for it.
    for (const ManagedObject *object : std::as_const(handedOver.objects)) {
        if (m_objects.value(&object->entity()).contains(object->m_rowId))
            return false;
    }
    if (!handedOver.holder)
        return handedOver.objects.isEmpty();
    Q_ASSERT(handedOver.holder->thread() == thread());
    QHash<const EntityDescription *, qsizetype> arriving;
    for (const ManagedObject *object : std::as_const(handedOver.objects))
        ++arriving[&object->entity()];
    for (auto entity = arriving.cbegin(); entity != arriving.cend(); ++entity) {
        QHash<qint64, ManagedObject *> &known = m_objects[entity.key()];
        known.reserve(known.size() + entity.value());
    }
    for (ManagedObject *object : std::as_const(handedOver.objects)) {
        object->m_context = this;
        m_objects[&object->entity()].insert(object->m_rowId, object);
    }
    // One new child rather than thousands.
    handedOver.holder->setParent(this);
    m_holders.insert(handedOver.holder);
    // Cleared so that the HandedOver destructor does not delete the objects just adopted.
    handedOver.holder = nullptr;
    handedOver.objects.clear();
    return true;
}

// Brings in changes already written to the store elsewhere. False means no objects were adopted,
// because `written` is null or adopt() refused; the deletions are applied and didSave is emitted
// all the same.
bool ObjectContext::mergeChanges(
    const EntityDescription &entity, const QList<qint64> &deletedRows, HandedOver *written)
{
    // The deletions first, while this context holds only objects of older rows
    // (rows are never reused): the store is asked which of those remain only when
    // it holds any.
    invalidateDeletedRows(entity, deletedRows);
    const bool adopted = written && adopt(*written);
    emit didSave();
    return adopted;
}

// Works on the rows without loading them and returns the row ids removed from `entity` itself;
// dependents' rows are not in the list. Objects inserted but not saved yet are untouched.
std::optional<QList<qint64>> ObjectContext::batchDelete(const EntityDescription &entity, QString *error)
{
    // Deleting what the cascade would reach first, deepest first, spares SQLite a
    // foreign-key walk per row; the result is the same, and all of it or none lands.
    std::optional<SqliteTransaction> transaction;
    if (!m_batch) {
        transaction.emplace(m_connection);
        if (!transaction->isActive()) {
            if (error)
                *error = m_connection.errorString();
            return std::nullopt;
        }
    }
    for (auto it = m_entities.crbegin(); it != m_entities.crend(); ++it) {
        if (!descendsFrom(*it, &entity))
            continue;
        // A delete without a condition lets SQLite drop the table's pages at once
        // (when its checks are off); rows with no owner on the way up must stay.
        const QString table = quoted((*it)->name);
        // For B owned by A through column a this is DELETE FROM "B", or the same with WHERE "a" IS
        // NOT NULL when some B has no owner.
        const QString sql = everyRowReachedFrom(**it, entity)
            ? QStringLiteral("DELETE FROM %1").arg(table)
            : QStringLiteral("DELETE FROM %1 WHERE %2")
                  .arg(table, cascadedRows(**it, entity, u"IS NOT NULL"_s));
        QString reason;
        if (!m_connection.execute(sql, &reason)) {
            if (error)
                *error = reason;
            return std::nullopt;
        }
    }
    SqliteStatement &remove
        = m_connection.statement(QStringLiteral("DELETE FROM %1 RETURNING pk").arg(quoted(entity.name)));
    QList<qint64> deleted;
    while (remove.step())
        deleted.append(remove.int64(0));
    // A statement that could not be prepared yields no rows either, and without this check would
    // pass for an empty table.
    if (remove.hasError() || !remove.isValid()) {
        if (error)
            *error = remove.errorString();
        remove.reset();
        return std::nullopt;
    }
    remove.reset();
    if (transaction && !transaction->commit(error))
        return std::nullopt;
    // The rows come back if the batch is rolled back, so their objects stay valid until
    // commitBatch() works through these ids.
    if (m_batch) {
        m_batch->batchDeleted[&entity] += deleted;
    } else {
        invalidateDeletedRows(entity, deleted);
        emit didSave();
    }
    return deleted;
}

bool ObjectContext::everyRowReachedFrom(const EntityDescription &entity, const EntityDescription &root)
{
    // Every owner a row names exists (the store checked it when the row was
    // written), so only an empty owner column on the way up stops the chain.
    for (const EntityDescription *link = &entity; link && link != &root; link = link->owner) {
        SqliteStatement &query
            = m_connection.statement(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)")
                                         .arg(quoted(link->name), quoted(link->ownerColumn)));
        // A query that fails counts as ownerless: batchDelete() then uses the narrower delete,
        // which is right in both cases.
        const bool ownerless = !query.step() || query.int64(0) != 0;
        query.reset();
        if (ownerless)
            return false;
    }
    return true;
}

bool ObjectContext::checkReferences(QString *error)
{
    SqliteStatement &check = m_connection.statement(QStringLiteral("PRAGMA foreign_key_check"));
    const bool dangling = check.step();
    if (error && dangling)
        *error = QStringLiteral("a %1 record refers to a %2 record that does not exist")
                     .arg(check.text(0), check.text(2));
    else if (error && check.hasError())
        *error = check.errorString();
    const bool ok = !dangling && !check.hasError();
    check.reset();
    return ok;
}

// Call it with no transaction open, or SQLite ignores the setting. A failure is only logged, since
// the callers have nothing left to undo by then.
void ObjectContext::enforceReferences()
{
    QString error;
    if (!m_connection.execute(QStringLiteral("PRAGMA foreign_keys=ON"), &error))
        qCWarning(lcStore) << "cannot turn the store's reference checks back on:" << error;
}

bool ObjectContext::beginBatch(QString *error, ReferenceChecks checks)
{
    if (m_batch) {
        if (error)
            *error = QStringLiteral("a batch is already open");
        return false;
    }
    // Only outside a transaction does SQLite take this setting.
    const bool deferChecks = checks == ReferenceChecks::AtCommit;
    if (deferChecks && !m_connection.execute(QStringLiteral("PRAGMA foreign_keys=OFF"), error))
        return false;
    auto transaction = std::make_unique<SqliteTransaction>(m_connection);
    if (!transaction->isActive()) {
        if (error)
            *error = m_connection.errorString();
        // The checks were switched off above and would otherwise stay off for the whole
        // connection.
        if (deferChecks)
            enforceReferences();
        return false;
    }
    m_batch.emplace();
    m_batch->transaction = std::move(transaction);
    m_batch->referenceChecksDeferred = deferChecks;
    return true;
}

// Does not save: changes still pending stay pending. After a failure the whole batch has been
// rolled back, so no batch is left open either way.
bool ObjectContext::commitBatch(QString *error)
{
    if (!m_batch) {
        if (error)
            *error = QStringLiteral("no batch is open");
        return false;
    }
    // Turning the checks back on does not examine rows already written, so they are checked here,
    // while the transaction can still be undone.
    if ((m_batch->referenceChecksDeferred && !checkReferences(error))
        || !m_batch->transaction->commit(error)) {
        rollbackBatch();
        return false;
    }
    // The batch is closed before any signal goes out, so a slot that saves or opens a new batch
    // does not run into this one.
    OpenBatch batch = std::move(*m_batch);
    m_batch.reset();
    if (batch.referenceChecksDeferred)
        enforceReferences();
    for (ManagedObject *object : std::as_const(batch.deleted)) {
        markInvalid(object);
        emit object->deletedChanged();
    }
    for (const EntityDescription *entity : std::as_const(m_entities)) {
        if (const auto deleted = batch.batchDeleted.constFind(entity); deleted != batch.batchDeleted.cend())
            invalidateDeletedRows(*entity, *deleted);
    }
    emit didSave();
    return true;
}

void ObjectContext::rollbackBatch()
{
    if (!m_batch)
        return;
    OpenBatch batch = std::move(*m_batch);
    m_batch.reset();
    batch.transaction.reset(); // rolls back
    if (batch.referenceChecksDeferred)
        enforceReferences();

    // Objects made during the batch never existed; changed ones are pending again;
    // deleted ones are back.
    for (ManagedObject *object : std::as_const(batch.inserted)) {
        // Done while the object still has its row id, the key it is listed under.
        m_objects[&object->entity()].remove(object->m_rowId);
        object->m_rowId = 0;
        markInvalid(object);
    }
    for (ManagedObject *object : std::as_const(m_inserted))
        markInvalid(object);
    m_inserted.clear();
    for (ManagedObject *object : std::as_const(batch.updated)) {
        // An object saved twice in the batch is listed twice; the first pass makes it Updated and
        // the second skips it. One made in the batch is already Invalid from the loop above, and
        // one changed since its last save is in m_updated already.
        if (object->m_state == ManagedObject::State::Persistent) {
            object->m_state = ManagedObject::State::Updated;
            m_updated.append(object);
        }
    }
    for (ManagedObject *object : std::as_const(batch.deleted)) {
        object->m_state = ManagedObject::State::Persistent;
        m_objects[&object->entity()].insert(object->m_rowId, object);
    }
}

// Opens a batch for the life of this object. A failure to open is kept and reported by commit(),
// so the caller has one place to check.
ObjectContext::Batch::Batch(ObjectContext &context, ReferenceChecks checks)
    : m_context(context)
{
    m_open = m_context.beginBatch(&m_error, checks);
}

ObjectContext::Batch::~Batch()
{
    // Leaving the scope without a commit, by an early return for instance, undoes the batch.
    if (m_open)
        m_context.rollbackBatch();
}

bool ObjectContext::Batch::commit(QString *error)
{
    if (!m_open) {
        if (error)
            *error = m_error.isEmpty() ? QStringLiteral("no batch is open") : m_error;
        return false;
    }
    // Cleared first because commitBatch() rolls back by itself on failure. The destructor must not
    // do it again, as it could hit a batch opened since.
    m_open = false;
    return m_context.commitBatch(error);
}
