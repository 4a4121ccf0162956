#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The folder velmo-backend serves: catalogue.json, config.json and media/.
// Files are read on every request, so edits show up without a restart.
class ContentFolder {
public:
    // Written into catalogue.json wherever the server's own address belongs.
    static constexpr QByteArrayView baseUrlPlaceholder { "{{BASE_URL}}" };

    explicit ContentFolder(const QString &root);

    [[nodiscard]] QString root() const { return m_root; }
    [[nodiscard]] QString catalogueFile() const;
    [[nodiscard]] QString configFile() const;
    [[nodiscard]] QString mediaFolder() const;

    // A body ready to send, or why there is none as one line: "<file>: <reason>".
    struct Document {
        QByteArray body;
        QString error;

        [[nodiscard]] bool isValid() const { return error.isEmpty(); }
    };

    // catalogue.json with the placeholder replaced, accepted only if the app's own
    // decoder accepts it: serving a document the app would refuse helps nobody.
    [[nodiscard]] Document catalogue(const QString &baseUrl) const;
    // catalogue.json as it is on disk, placeholder and all (not decoded).
    [[nodiscard]] Document catalogueFileBytes() const;
    // What catalogue() makes of the file's bytes `file`.
    [[nodiscard]] Document catalogueFrom(QByteArray file, const QString &baseUrl) const;
    // config.json as it is (a JSON object), or {} when the folder has none.
    [[nodiscard]] Document config() const;

    // The canonical path of the regular file under media/ that the request path
    // `rawPath` (still percent-encoded, query removed) names; empty when it names
    // nothing there. Encoded dots, slashes, backslashes, NUL and '%' are refused
    // before decoding, dot segments after, and the resolved path (symlinks
    // followed) must still lie inside media/.
    [[nodiscard]] QString mediaFile(QByteArrayView rawPath) const;

private:
    QString m_root;
};
