/*
 * Opens the store and, when the file there is damaged, puts a fresh one in its place. The damaged
 * file is renamed, not deleted, and the streak rows that can still be read from it are copied into
 * the new store; the catalogue is not copied. A store with a newer schema, or a path with nothing
 * at it, is left alone and only the error is reported. In the outcome, a null store means failure,
 * and a filled keptAsidePath means a file was moved.
 */
#include "catalogue/StoreRecovery.h"

#include "platform/store/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Both columns can be NULL, which is kept apart from 0 so that it is written back as NULL.
struct StreakRow {
    std::optional<double> date;
    std::optional<qint64> isCompleted;
};

// Every Streak row SQLite can still read from the file, read-only; a read that
// fails part way keeps the rows before it.
QList<StreakRow> readableStreaks(const QString &path)
{
    QList<StreakRow> rows;
    sqlite3 *database = nullptr;
    if (sqlite3_open_v2(
            path.toUtf8().constData(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and it still has to be closed;
        // closing a null one does nothing.
        sqlite3_close_v2(database);
        return rows;
    }
    sqlite3_stmt *query = nullptr;
    // The pk itself is not carried over, but reading in its order lets the new rows be numbered in
    // the same sequence. If the table cannot be read at all, the prepare fails, query stays null
    // and the list comes back empty.
    if (sqlite3_prepare_v2(
            database, R"(SELECT "date", "isCompleted" FROM "Streak" ORDER BY pk)", -1, &query, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            StreakRow row;
            if (sqlite3_column_type(query, 0) != SQLITE_NULL)
                row.date = sqlite3_column_double(query, 0);
            if (sqlite3_column_type(query, 1) != SQLITE_NULL)
                row.isCompleted = sqlite3_column_int64(query, 1);
            rows.append(row);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close_v2(database);
    return rows;
}

bool insertStreaks(SqliteConnection &connection, const QList<StreakRow> &rows, QString *error)
{
    // One transaction for all rows, so the new store gets every row read or none of them.
    SqliteTransaction transaction(connection);
    if (!transaction.isActive()) {
        if (error)
            *error = connection.errorString();
        return false;
    }
    SqliteStatement &insert
        = connection.statement(uR"(INSERT INTO "Streak" ("date", "isCompleted") VALUES (?, ?))"_s);
    for (const StreakRow &row : rows) {
        if (row.date)
            insert.bind(1, *row.date);
        else
            insert.bindNull(1);
        if (row.isCompleted)
            insert.bind(2, *row.isCompleted);
        else
            insert.bindNull(2);
        const bool inserted = insert.execute();
        // Reset on both paths before the result is looked at, so the statement is ready for the
        // next row and not left active when the transaction ends.
        insert.reset();
        if (!inserted) {
            if (error)
                *error = connection.errorString();
            return false;
        }
    }
    return transaction.commit(error);
}

bool moveAside(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    // isDir follows links, so a link to a directory has to be ruled out for the link itself to be
    // renamed as a file.
    if (info.isDir() && !info.isSymLink())
        return QDir().rename(from, to);
    return QFile::rename(from, to);
}

} // namespace

QString StoreRecovery::asidePath(const QString &path, const QDateTime &now)
{
    const QString base = path + u".damaged-"_s + now.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
    QString candidate = base;
    // exists is false for a link whose target is gone, hence the second test. When the plain name
    // is taken, the next ones tried end in "-2", then "-3".
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

StoreRecovery::Outcome StoreRecovery::open(const QString &path, const QDateTime &now, QString *error)
{
    Outcome outcome;
    QString why;
    PersistenceController::Refusal refusal = PersistenceController::Refusal::damaged;
    outcome.store = PersistenceController::open(path, &why, &refusal);
    if (outcome.store)
        return outcome;
    const QFileInfo existing(path);
    // With nothing at the path there is no file to rescue, and the failure has some other cause. A
    // dangling link does count as something there and is moved aside.
    if (refusal == PersistenceController::Refusal::newerSchema
        || (!existing.exists() && !existing.isSymLink())) {
        if (error)
            *error = why;
        return outcome;
    }

    // The journal files belong to the damaged file and go with it, so that what
    // SQLite can still read of it stays readable.
    const QString aside = asidePath(path, now);
    if (!moveAside(path, aside)) {
        if (error)
            *error = why + u"; it could not be moved aside to "_s + aside;
        return outcome;
    }
    // Left under the old name, these would sit beside the fresh database, where SQLite looks for
    // that one's own journal.
    for (const QString &suffix : { u"-wal"_s, u"-shm"_s }) {
        if (QFileInfo::exists(path + suffix))
            moveAside(path + suffix, aside + suffix);
    }
    // Filled in before the fresh store is tried, so the outcome names the kept file even if that
    // fails.
    outcome.keptAsidePath = aside;
    outcome.damage = why;

    const QList<StreakRow> streaks = QFileInfo(aside).isFile() ? readableStreaks(aside) : QList<StreakRow>();
    QString freshError;
    outcome.store = PersistenceController::open(path, &freshError);
    if (!outcome.store) {
        if (error)
            *error = why + u"; a fresh store could not be made either: "_s + freshError;
        return outcome;
    }
    // A failed copy does not fail the recovery: the new store is still returned, and the reason is
    // added to the damage text.
    if (!streaks.isEmpty()) {
        QString insertError;
        if (insertStreaks(outcome.store->connection(), streaks, &insertError))
            outcome.streaksCarriedOver = int(streaks.size());
        else
            outcome.damage += u"; its streak days could not be carried over: "_s + insertError;
    }
    return outcome;
}

QString StoreRecovery::Outcome::consoleLine() const
{
    if (keptAsidePath.isEmpty())
        return {};
    return u"The store could not be read (%1); kept it as %2 and started a fresh one, carrying over %3 "
           u"streak "
           u"day(s); the catalogue will be fetched again"_s.arg(damage, keptAsidePath)
               .arg(streaksCarriedOver);
}
