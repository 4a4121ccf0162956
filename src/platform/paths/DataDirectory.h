#pragma once

#include <QString>

// Where Velmo writes. The store, the preferences and the analytics outbox live in
// the data folder; what can be fetched again (the audio cache, "documents", and the
// image cache) lives in the cache folder, where desktops look for what may be
// cleaned. Tests and demos point both elsewhere with --data-dir (the cache is then
// <data-dir>/cache) so they never touch a listener's data. Folders are private to
// the user (0700) and so are the files in them (0600).
class DataDirectory {
public:
    // `cacheRoot` empty: <root>/cache.
    explicit DataDirectory(QString root, QString cacheRoot = {});

    // The user's application data folder.
    [[nodiscard]] static QString defaultRoot();
    // The user's cache folder for Velmo (XDG_CACHE_HOME/velmo).
    [[nodiscard]] static QString defaultCacheRoot();
    // New files and folders of this process are private to the user.
    static void restrictNewFilesToOwner();

    // Creates the folders and tightens their modes, then moves the caches an
    // earlier Velmo kept in the data folder into the cache folder; false with a
    // reason when that is impossible.
    bool ensure(QString *error = nullptr) const;

    [[nodiscard]] const QString &root() const { return m_root; }
    [[nodiscard]] const QString &cacheRoot() const { return m_cacheRoot; }
    [[nodiscard]] QString documents() const;
    [[nodiscard]] QString imageCache() const;
    [[nodiscard]] QString outbox() const;
    [[nodiscard]] QString storeFile() const;
    [[nodiscard]] QString preferencesFile() const;

    // Where earlier versions kept the caches, inside the data folder.
    [[nodiscard]] QString legacyDocuments() const;
    [[nodiscard]] QString legacyImageCache() const;

    // Moves every file under `from` to the same place under `to`, one at a time, and
    // removes `from` once it is empty. A move that was interrupted is finished by
    // the next call: a file already at its new place is kept there and its old copy
    // dropped. False with the first reason when a file could not be moved (it stays
    // where it was, nothing is lost).
    static bool moveFolder(const QString &from, const QString &to, QString *error = nullptr);

private:
    QString m_root;
    QString m_cacheRoot;
};
