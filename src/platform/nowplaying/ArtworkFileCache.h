#pragma once

#include <QImage>
#include <QString>
#include <optional>

// MPRIS clients load artwork from a URL, so the now-playing image is kept as a PNG
// file. It is written only when the image changes: the record is rewritten twice a
// second while playing.
class ArtworkFileCache {
public:
    // An empty folder keeps no files (and gives no URLs).
    explicit ArtworkFileCache(QString folder);

    // The file URL of the image, written as PNG when it differs from the last one;
    // empty without an image or when the file cannot be written. Earlier artwork
    // files (also those of earlier runs) are removed.
    QString urlFor(const std::optional<QImage> &image);

    [[nodiscard]] const QString &folder() const { return m_folder; }

private:
    void removeFilesExcept(const QString &keep) const;

    QString m_folder;
    QImage m_image;
    QString m_url;
};
