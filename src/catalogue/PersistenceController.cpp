/*
 * Opens the SQLite file, checks it for damage, brings its schema up to date and only then builds
 * the object context on the connection. A failure at any of these steps gives a null result, so a
 * returned controller has a context. The user_version in the file decides which migration steps
 * run: a new file stands at 0 and gets all of them, a file already at schemaVersion gets none.
 */
#include "catalogue/PersistenceController.h"

#include "catalogue/AudioStory.h"
#include "catalogue/SubCategory.h"
#include "catalogue/Type.h"
#include "streaks/Streak.h"

namespace {

// One step per schema version; each runs in its own transaction.
const QList<QStringList> &migrations()
{
    // The element at index n takes a file from version n to n + 1. A file that has passed a step
    // does not run it again, so a schema change needs a new element at the end, not an edit to an
    // old one. The cascades act only while foreign key enforcement is on for the connection; the
    // two indexes spare them a scan of the whole child table.
    static const QList<QStringList> steps {
        {
            QStringLiteral(R"(CREATE TABLE "Type" (
                pk INTEGER PRIMARY KEY AUTOINCREMENT,
                "id" INTEGER CHECK ("id" BETWEEN -32768 AND 32767),
                "name" TEXT,
                "uuid" TEXT))"),
            QStringLiteral(R"(CREATE TABLE "SubCategory" (
                pk INTEGER PRIMARY KEY AUTOINCREMENT,
                "id" INTEGER CHECK ("id" BETWEEN -32768 AND 32767),
                "image" TEXT,
                "rank" INTEGER CHECK ("rank" BETWEEN -32768 AND 32767),
                "title" TEXT,
                "uuid" TEXT,
                "type" INTEGER REFERENCES "Type"(pk) ON DELETE CASCADE))"),
            QStringLiteral(R"(CREATE INDEX "SubCategory_type" ON "SubCategory"("type"))"),
            QStringLiteral(R"(CREATE TABLE "AudioStory" (
                pk INTEGER PRIMARY KEY AUTOINCREMENT,
                "audio" TEXT,
                "audioDuration" TEXT,
                "femaleAudio" TEXT,
                "femaleDuration" TEXT,
                "id" INTEGER CHECK ("id" BETWEEN -32768 AND 32767),
                "image" TEXT,
                "maleAudio" TEXT,
                "maleDuration" TEXT,
                "title" TEXT,
                "uuid" TEXT,
                "category" INTEGER REFERENCES "SubCategory"(pk) ON DELETE CASCADE))"),
            QStringLiteral(R"(CREATE INDEX "AudioStory_category" ON "AudioStory"("category"))"),
            QStringLiteral(R"(CREATE TABLE "Streak" (
                pk INTEGER PRIMARY KEY AUTOINCREMENT,
                "date" REAL,
                "isCompleted" INTEGER))"),
        },
    };
    return steps;
}

} // namespace

// Raising schemaVersion without adding a step would make migrate read past the end of the list, so
// the build stops here first.
static_assert(PersistenceController::schemaVersion == 1, "add a migration step for each new version");

PersistenceController::~PersistenceController()
{
    m_context.reset(); // before the connection it writes through
}

QList<const EntityDescription *> PersistenceController::entities()
{
    return { &Type::description(), &SubCategory::description(), &AudioStory::description(),
        &Streak::description() };
}

std::unique_ptr<PersistenceController> PersistenceController::open(
    const QString &path, QString *error, Refusal *refusal)
{
    std::unique_ptr<PersistenceController> controller(new PersistenceController);
    // Set before anything can fail and not changed on success, so the value means something only
    // when the result is null.
    if (refusal)
        *refusal = Refusal::damaged;
    if (!controller->m_connection.open(path, error) || !controller->checkIntegrity(error))
        return nullptr;
    // Only the reason is recorded here. The migrate call below refuses the same file before
    // changing it, and writes the message.
    if (controller->m_connection.userVersion() > schemaVersion) {
        if (refusal)
            *refusal = Refusal::newerSchema;
    }
    if (!controller->migrate(error))
        return nullptr;
    controller->m_context = std::make_unique<ObjectContext>(controller->m_connection, entities());
    return controller;
}

bool PersistenceController::checkIntegrity(QString *error)
{
    // A file whose header reads but whose pages are damaged would open and then
    // fail on some later read; the b-trees' check finds it here, at open.
    SqliteStatement &check = m_connection.statement(QStringLiteral("PRAGMA quick_check(1)"));
    // The argument 1 stops the check at the first problem, and a sound file answers with the
    // single row "ok". If no row comes, the connection's own error becomes the verdict.
    const bool ran = check.step();
    const QString verdict = ran ? check.text(0) : m_connection.errorString();
    // Reset once the verdict is taken out, because an unfinished read would keep its read
    // transaction open into the migration.
    check.reset();
    if (ran && verdict == QLatin1String("ok"))
        return true;
    if (error)
        *error = QStringLiteral("the store %1 is damaged: %2").arg(m_connection.path(), verdict);
    return false;
}

bool PersistenceController::migrate(QString *error)
{
    const int version = m_connection.userVersion();
    if (version > schemaVersion) {
        if (error)
            *error
                = QStringLiteral("the store %1 was written by a newer Velmo (schema %2, this one knows %3)")
                      .arg(m_connection.path())
                      .arg(version)
                      .arg(schemaVersion);
        return false;
    }
    // A file at 0 with schemaVersion 1 goes round once, with next = 1 and the step at index 0. A
    // file at 1 skips the loop.
    for (int next = version + 1; next <= schemaVersion; ++next) {
        SqliteTransaction transaction(m_connection);
        if (!transaction.isActive()) {
            if (error)
                *error = m_connection.errorString();
            return false;
        }
        for (const QString &statement : migrations().at(next - 1)) {
            if (!m_connection.execute(statement, error))
                return false;
        }
        // The version number is written inside the same transaction as the tables, so both are
        // committed together and a file never claims a step it did not finish.
        if (!m_connection.setUserVersion(next, error) || !transaction.commit(error))
            return false;
    }
    return true;
}
