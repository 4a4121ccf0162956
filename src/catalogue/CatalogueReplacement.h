#pragma once

#include "catalogue/CatalogueRecords.h"
#include "catalogue/TypeLists.h"
#include "platform/store/ObjectContext.h"
#include "platform/store/SqliteConnection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class AudioStory;

// Deletes the stored catalogue and inserts a decoded one in one transaction; on any
// failure the previous catalogue stays exactly as it was. It runs in whichever
// context it is given, or beside the main thread in a context of its own over a
// connection of its own to the store file, and then says what the main thread has
// to do: the console lines to print (the console belongs to the main thread) and
// the rows whose objects the main context has to forget.
class CatalogueReplacement {
public:
    struct Outcome {
        bool stored = false;
        QStringList consoleLines;
        // The replaced catalogue's Type rows; the store removed what they owned with them.
        QList<qint64> deletedTypeRows;
        // The new catalogue's objects, handed to the main thread for its context to
        // adopt; none when the replacement ran in the main context.
        std::shared_ptr<ObjectContext::HandedOver> objects;
        // The new catalogue's lists, sorted where it was written: of `objects`, so
        // valid only once the main context has adopted them.
        TypeLists lists;
    };

    // In `context`, on its thread. The context's own objects of the old catalogue
    // become invalid at the commit.
    // `inserted`, when given, receives the new items in row order.
    [[nodiscard]] static Outcome replaceIn(
        ObjectContext &context, const std::vector<TypeData> &types, QList<AudioStory *> *inserted = nullptr);

    // A replacement for a worker thread, made, run and destroyed there: a context of
    // its own over a connection of its own to the store file at `storePath`. The
    // objects of the new catalogue are handed to `receiver`, the thread of the
    // context that shows them; whatever else it made goes with it.
    CatalogueReplacement(QString storePath, QThread *receiver);
    CatalogueReplacement(const CatalogueReplacement &) = delete;
    CatalogueReplacement &operator=(const CatalogueReplacement &) = delete;
    ~CatalogueReplacement();
    [[nodiscard]] Outcome run(const std::vector<TypeData> &types);

private:
    static bool insertCatalogue(const std::vector<TypeData> &types, ObjectContext &context, Outcome &outcome,
        QList<AudioStory *> *inserted = nullptr);

    QString m_storePath;
    QThread *m_receiver;
    SqliteConnection m_connection;
    std::unique_ptr<ObjectContext> m_context; // goes before the connection it writes through
};
