#pragma once

#include "platform/store/SqliteStatement.h"

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;

// One SQLite database file, used from one thread at a time: WAL journal, foreign
// keys enforced, prepared statements kept for reuse. Connections to the same file
// on other threads read while one writes; a second writer waits (up to two
// seconds) for the first to commit.
class SqliteConnection {
public:
    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;
    ~SqliteConnection();

    // Opens (creating when absent) the file; false with a reason on failure.
    bool open(const QString &path, QString *error);
    [[nodiscard]] bool isOpen() const { return m_database != nullptr; }
    [[nodiscard]] const QString &path() const { return m_path; }

    // Runs SQL with no parameters and no rows (schema, pragmas).
    bool execute(const QString &sql, QString *error = nullptr);
    // A prepared statement kept for the life of the connection, reset and ready.
    SqliteStatement &statement(const QString &sql);

    [[nodiscard]] int userVersion();
    bool setUserVersion(int version, QString *error = nullptr);
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] QString errorString() const;
    [[nodiscard]] qint64 changes() const;

    sqlite3 *handle() { return m_database; }

private:
    sqlite3 *m_database = nullptr;
    QString m_path;
    QHash<QString, std::shared_ptr<SqliteStatement>> m_statements;
};

// Begins a transaction when made and rolls it back when it goes out of scope
// without commit(), so an early return or a failure never leaves half a change.
class SqliteTransaction {
public:
    enum class Mode {
        // Takes the write lock at once: a writer never has to give up halfway.
        Write,
        // Reads one snapshot of the file, whatever other connections commit meanwhile.
        Read,
    };

    explicit SqliteTransaction(SqliteConnection &connection, Mode mode = Mode::Write);
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    ~SqliteTransaction();

    [[nodiscard]] bool isActive() const { return m_active; }
    bool commit(QString *error = nullptr);

private:
    SqliteConnection &m_connection;
    bool m_active = false;
};
