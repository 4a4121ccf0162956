#include "catalogue/CatalogueReading.h"

#include "catalogue/AudioStory.h"
#include "catalogue/PersistenceController.h"
#include "platform/store/SqliteConnection.h"

CatalogueReading::Outcome CatalogueReading::run(const QString &storePath, QThread *receiver)
{
    Outcome outcome;
    // The main thread opened and upgraded the file; this connection only reads.
    SqliteConnection connection;
    if (!connection.open(storePath, &outcome.error))
        return outcome;
    ObjectContext context(connection, PersistenceController::entities());
    context.readForHandOver();
    {
        // The items, their categories and their types from the same catalogue, even
        // if a replacement commits halfway through.
        SqliteTransaction snapshot(connection, SqliteTransaction::Mode::Read);
        if (!snapshot.isActive()) {
            outcome.error = connection.errorString();
            return outcome;
        }
        const auto found = context.fetch(AudioStory::description(), {}, &outcome.error);
        if (!found)
            return outcome;
        QList<AudioStory *> items;
        items.reserve(found->size());
        for (ManagedObject *object : *found)
            items.append(static_cast<AudioStory *>(object));
        outcome.lists = TypeLists::of(items);
        snapshot.commit();
    }
    outcome.objects = context.handOver(receiver);
    outcome.read = true;
    return outcome;
}
