#pragma once

#include "catalogue/PersistenceController.h"

#include <QDateTime>
#include <memory>

// Opens the store, and when the file in its place cannot be used as one (garbage,
// truncated, damaged pages, a folder), keeps that file aside under a timestamped
// name, never deleting it, and starts a fresh store with the streak days that can
// still be read from it. The catalogue is fetched again by the next refresh, as
// the fresh store holds none; the preferences live elsewhere and stay.
class StoreRecovery {
public:
    struct Outcome {
        std::unique_ptr<PersistenceController> store;
        // Where the unusable file went; empty when the store opened as it was.
        QString keptAsidePath;
        // Why it could not be used.
        QString damage;
        int streaksCarriedOver = 0;

        // The one console line that says what happened; empty when nothing did.
        [[nodiscard]] QString consoleLine() const;
    };

    // None in `store`, with `error`, only when no store can be had at all: a store
    // written by a newer Velmo (sound, and not this build's to move), or a folder
    // where neither the file can be moved aside nor a fresh one be made.
    [[nodiscard]] static Outcome open(const QString &path, const QDateTime &now, QString *error);

    // The name the unusable file at `path` is kept under, first free one.
    [[nodiscard]] static QString asidePath(const QString &path, const QDateTime &now);
};
