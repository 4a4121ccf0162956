#pragma once

#include "catalogue/TypeLists.h"
#include "platform/store/ObjectContext.h"

#include <QString>
#include <memory>

class QThread;

// Reads the stored catalogue into its per-type lists beside the main thread: in a
// context of its own over a connection of its own to the store file, from one
// snapshot of it whatever another connection commits meanwhile. Making ten
// thousand objects is most of a start's reading; the main thread builds the window
// meanwhile and only adopts them.
class CatalogueReading {
public:
    struct Outcome {
        bool read = false;
        // Why nothing was read; the main thread's own read says it again.
        QString error;
        // Objects handed to the receiving thread: valid there once its context has
        // adopted `objects`, and freed with them otherwise.
        TypeLists lists;
        std::shared_ptr<ObjectContext::HandedOver> objects;
    };

    // On the worker thread; the objects leave for `receiver`.
    [[nodiscard]] static Outcome run(const QString &storePath, QThread *receiver);
};
