/*
 * Opens one SQLite file, sets it up, and runs SQL on it either directly or through prepared
 * statements cached by their text. Opening comes first, since the other calls work on the handle
 * it sets. A transaction object sends BEGIN through the connection it refers to, so it must not
 * outlive that connection, and sends ROLLBACK on destruction unless a commit succeeded.
 */
#include "platform/store/SqliteConnection.h"

#include <QLoggingCategory>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcStore, "velmo.store")

SqliteConnection::~SqliteConnection()
{
    m_statements.clear(); // statements must be finalized before the close
    if (m_database)
        sqlite3_close_v2(m_database);
}

bool SqliteConnection::open(const QString &path, QString *error)
{
    const QByteArray file = path.toUtf8();
    const int result = sqlite3_open_v2(file.constData(), &m_database,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so the message is read from
        // it before it is closed.
        if (error)
            *error = m_database ? QString::fromUtf8(sqlite3_errmsg(m_database))
                                : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close_v2(m_database);
        m_database = nullptr;
        return false;
    }
    m_path = path;
    sqlite3_busy_timeout(m_database, 2000);
    // A file that is not a database fails on its first read, which is here.
    QString reason;
    // Foreign key enforcement belongs to the connection, not the file, so it has to be turned on
    // at every open.
    if (!execute(QStringLiteral("PRAGMA journal_mode=WAL"), &reason)
        || !execute(QStringLiteral("PRAGMA foreign_keys=ON"), &reason)
        || !execute(QStringLiteral("PRAGMA synchronous=NORMAL"), &reason)) {
        if (error)
            *error = reason;
        sqlite3_close_v2(m_database);
        m_database = nullptr;
        return false;
    }
    return true;
}

bool SqliteConnection::execute(const QString &sql, QString *error)
{
    char *message = nullptr;
    // The text may hold several statements; the first error stops the run, and outside a
    // transaction the earlier ones stay done.
    if (sqlite3_exec(m_database, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_database));
        sqlite3_free(message);
        return false;
    }
    return true;
}

SqliteStatement &SqliteConnection::statement(const QString &sql)
{
    // The same text gives the same statement, so asking again resets one still being stepped. One
    // that failed to prepare is prepared anew on the next request.
    auto &slot = m_statements[sql];
    if (!slot || !slot->isValid())
        slot = std::make_shared<SqliteStatement>(m_database, sql);
    slot->reset();
    return *slot;
}

int SqliteConnection::userVersion()
{
    SqliteStatement &query = statement(QStringLiteral("PRAGMA user_version"));
    const int version = query.step() ? int(query.int64(0)) : 0;
    // Ends the read now; a statement left mid-row would keep its read transaction open. A failed
    // read also gives 0.
    query.reset();
    return version;
}

bool SqliteConnection::setUserVersion(int version, QString *error)
{
    // PRAGMA takes no parameters; the value is an int we produced.
    return execute(QStringLiteral("PRAGMA user_version=%1").arg(version), error);
}

bool SqliteConnection::inTransaction() const
{
    return m_database && !sqlite3_get_autocommit(m_database);
}

QString SqliteConnection::errorString() const
{
    return m_database ? QString::fromUtf8(sqlite3_errmsg(m_database))
                      : QStringLiteral("the store is not open");
}

qint64 SqliteConnection::changes() const
{
    // Counts the rows the latest INSERT, UPDATE or DELETE changed directly, without those removed
    // by foreign key cascades.
    return m_database ? sqlite3_changes64(m_database) : 0;
}

SqliteTransaction::SqliteTransaction(SqliteConnection &connection, Mode mode)
    : m_connection(connection)
{
    // BEGIN fails inside an open transaction, as SQLite does not nest them; the object then stays
    // inactive and its destructor leaves the outer one alone. In Read mode the snapshot starts at
    // the first read, not here.
    QString error;
    m_active = m_connection.execute(
        mode == Mode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED"), &error);
    if (!m_active)
        qCWarning(lcStore) << "cannot begin a transaction:" << error;
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_active)
        m_connection.execute(QStringLiteral("ROLLBACK"));
}

bool SqliteTransaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = QStringLiteral("no transaction is open");
        return false;
    }
    if (!m_connection.execute(QStringLiteral("COMMIT"), error))
        return false; // still active: the destructor rolls back
    m_active = false;
    return true;
}
