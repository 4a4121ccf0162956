#pragma once

#include <QString>

// Everything Velmo writes lives under one folder: the store, the preferences, the
// audio cache ("documents"), the image cache and the analytics outbox. Tests and
// demos point it elsewhere with --data-dir so they never touch a listener's data.
// Folders are private to the user (0700) and so are the files in them (0600).
class DataDirectory {
public:
    explicit DataDirectory(QString root);

    // The user's application data folder.
    [[nodiscard]] static QString defaultRoot();
    // New files and folders of this process are private to the user.
    static void restrictNewFilesToOwner();

    // Creates the folder and its subfolders and tightens their modes; false with a
    // reason when that is impossible.
    bool ensure(QString *error = nullptr) const;

    [[nodiscard]] const QString &root() const { return m_root; }
    [[nodiscard]] QString documents() const;
    [[nodiscard]] QString imageCache() const;
    [[nodiscard]] QString outbox() const;
    [[nodiscard]] QString storeFile() const;
    [[nodiscard]] QString preferencesFile() const;

private:
    QString m_root;
};
