/*
 * Wraps one SQLite prepared statement through its cycle: bind values, step through rows, read
 * columns, then reset for the next run. Text parameters are held in buffers of this object while
 * SQLite reads them in place, so binding, moving and resetting must keep those buffers and the
 * bindings in agreement. An error in a run is remembered in a flag until a later step finishes
 * cleanly or reset() clears it.
 */
#include "platform/store/SqliteStatement.h"

#include <QStringEncoder>
#include <sqlite3.h>
#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *database, const QString &sql)
    : m_database(database)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(
            database, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr)
        != SQLITE_OK) {
        m_statement = nullptr;
        m_failed = true;
        return;
    }
    // Slot 0 stays unused so that SQL's numbering from 1 indexes directly: three parameters give
    // four slots, 0 to 3.
    m_text.resize(size_t(sqlite3_bind_parameter_count(m_statement)) + 1);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_database(std::exchange(other.m_database, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_failed(other.m_failed)
    , m_text(std::move(other.m_text))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The old statement goes before its text buffers are replaced below, since its bindings
        // may still point into them. Finalizing null does nothing.
        sqlite3_finalize(m_statement);
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_failed = other.m_failed;
        m_text = std::move(other.m_text);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

QString SqliteStatement::errorString() const
{
    // SQLite keeps one message per connection, so a later call on any statement can replace it.
    return m_database ? QString::fromUtf8(sqlite3_errmsg(m_database)) : QStringLiteral("no database");
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

void SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
}

void SqliteStatement::bind(int index, const QString &value)
{
    if (index <= 0 || size_t(index) >= m_text.size()) {
        bindUtf8(index, value.toUtf8());
        return;
    }
    // The store keeps UTF-8: converting here once is cheaper than letting SQLite
    // convert UTF-16. The parameter's buffer is reused, so a run of inserts does
    // not allocate for every value.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray &kept = m_text[size_t(index)];
    kept.resize(encoder.requiredSpace(value.size()));
    const char *end = encoder.appendToBuffer(kept.data(), value);
    // The space reserved is an upper bound; the end pointer gives the bytes really written.
    kept.truncate(end - kept.constData());
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the buffer must not change
    // until the parameter is bound again or cleared.
    sqlite3_bind_text(m_statement, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
}

void SqliteStatement::bindUtf8(int index, QByteArray value)
{
    if (index <= 0 || size_t(index) >= m_text.size()) {
        // No slot exists for this index and the value dies on return, so SQLite is told to take
        // its own copy.
        sqlite3_bind_text(m_statement, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return;
    }
    QByteArray &kept = m_text[size_t(index)];
    kept = std::move(value);
    sqlite3_bind_text(m_statement, index, kept.constData(), int(kept.size()), SQLITE_STATIC);
}

void SqliteStatement::bind(int index, const std::optional<QString> &value)
{
    if (value)
        bind(index, *value);
    else
        bindNull(index);
}

bool SqliteStatement::step()
{
    if (!m_statement)
        return false;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    m_failed = result != SQLITE_DONE;
    return false;
}

bool SqliteStatement::execute()
{
    if (!m_statement)
        return false;
    step();
    // The outcome is taken from step(); the reset that follows only ends the run. Bindings survive
    // it, so another execute() would repeat the same values.
    const bool ok = !m_failed;
    sqlite3_reset(m_statement);
    return ok;
}

void SqliteStatement::reset()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    // Resetting alone keeps the old bindings. They are cleared before the buffers they point into,
    // and a parameter left unbound in the next run is NULL.
    sqlite3_clear_bindings(m_statement);
    for (QByteArray &text : m_text)
        text.clear();
    m_failed = false;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length because this call may convert the value to UTF-8, and
    // the byte count must describe the converted form.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    // NULL reads as a null QString, an empty text as an empty one.
    return data ? QString::fromUtf8(data, bytes) : QString();
}

std::optional<QString> SqliteStatement::optionalText(int column) const
{
    // NULL is tested first, as SQLite leaves a column's type undefined after a conversion.
    if (isNull(column))
        return std::nullopt;
    return text(column);
}
