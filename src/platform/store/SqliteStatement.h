#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Values are always bound, never spliced into the SQL
// text, so nothing a catalogue carries can change what a statement does.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *database, const QString &sql);
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement();

    [[nodiscard]] bool isValid() const { return m_statement != nullptr; }
    [[nodiscard]] QString errorString() const;

    // Parameters are numbered from 1, as in SQL.
    void bindNull(int index);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, const QString &value);
    void bind(int index, const std::optional<QString> &value);
    // Text already in UTF-8, the store's encoding.
    void bindUtf8(int index, QByteArray value);

    // Returns true while a row is available; false at the end or on an error
    // (then hasError() tells which).
    bool step();
    [[nodiscard]] bool hasError() const { return m_failed; }
    // Runs a statement that returns no rows; false on an error.
    bool execute();
    // Ready to run again with new bindings.
    void reset();

    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] qint64 int64(int column) const;
    [[nodiscard]] double real(int column) const;
    [[nodiscard]] QString text(int column) const;
    [[nodiscard]] std::optional<QString> optionalText(int column) const;

private:
    sqlite3 *m_database = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_failed = false;
    // Each text parameter's bytes, kept until the parameter is bound again or
    // cleared, so SQLite reads them in place instead of copying every value.
    std::vector<QByteArray> m_text;
};
