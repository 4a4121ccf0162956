#pragma once

#include "platform/store/ObjectContext.h"
#include "platform/store/SqliteConnection.h"

#include <memory>

// The store: one SQLite file ("Velmo.sqlite") holding the catalogue and the
// streak days, and the one main-thread object context every model works through.
class PersistenceController {
public:
    // The schema this build writes; PRAGMA user_version holds the file's.
    static constexpr int schemaVersion = 1;

    // Why a store could not be opened.
    enum class Refusal {
        // The file is unreadable, not a database or damaged.
        damaged,
        // A newer Velmo wrote it: it is sound, this build just cannot use it.
        newerSchema,
    };

    // Opens (creating or upgrading) the store; none with a reason when it cannot,
    // including a store written by a newer Velmo.
    [[nodiscard]] static std::unique_ptr<PersistenceController> open(
        const QString &path, QString *error, Refusal *refusal = nullptr);

    PersistenceController(const PersistenceController &) = delete;
    PersistenceController &operator=(const PersistenceController &) = delete;
    ~PersistenceController();

    [[nodiscard]] ObjectContext &context() { return *m_context; }
    [[nodiscard]] SqliteConnection &connection() { return m_connection; }

    // Owners before what they own, the order rows are inserted in.
    [[nodiscard]] static QList<const EntityDescription *> entities();

private:
    PersistenceController() = default;
    bool checkIntegrity(QString *error);
    bool migrate(QString *error);

    SqliteConnection m_connection;
    std::unique_ptr<ObjectContext> m_context;
};
