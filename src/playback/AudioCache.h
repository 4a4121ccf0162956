#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// The folder of downloaded audio files, one per remote URL, kept up to a capacity:
// past it the least recently played files go, never the one playing nor one being
// downloaded. A file's modification time is when it was last played (or saved).
//
// A file is named by the SHA-256 of the URL's full text, so different recordings
// that share a last path component ("audio.mp3") never share a file and no URL can
// name a path outside the folder. A download becomes a file only when it is whole:
// it is written beside the cache under a temporary name and renamed into place.
class AudioCache : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 defaultCapacity = qint64(2) * 1024 * 1024 * 1024;

    // Removes what interrupted downloads left in `directory`, then keeps it within
    // `capacity` bytes.
    explicit AudioCache(QString directory, qint64 capacity = defaultCapacity, QObject *parent = nullptr);

    [[nodiscard]] const QString &directory() const { return m_directory; }
    [[nodiscard]] qint64 capacity() const { return m_capacity; }
    void setCapacity(qint64 bytes);

    // One saved file as eviction sees it.
    struct Entry {
        QString path;
        qint64 size = 0;
        QDateTime lastPlayed;
    };
    // The files to remove, least recently played first, until the rest fits in
    // `capacity`; files in `kept` are never chosen, even when the rest cannot fit.
    [[nodiscard]] static QStringList chooseEvictions(
        QList<Entry> entries, qint64 capacity, const QSet<QString> &kept);

    // Every saved file (not the downloads still arriving).
    [[nodiscard]] QList<Entry> entries() const;
    [[nodiscard]] qint64 usedBytes() const;
    // The file the player has now; it is marked as just played and never evicted.
    // Empty: none.
    void setPlaying(const QString &path);
    [[nodiscard]] const QString &playing() const { return m_playing; }
    // Removes the least recently played files until the cache fits its capacity.
    void evict();
    // Removes every saved file and every unfinished download's leftovers; downloads
    // still arriving are not kept either.
    void clear();

    // The only URLs the engine loads or downloads: http and https with a host.
    [[nodiscard]] static bool isRemote(const QUrl &url);
    // The SHA-256 of the URL's full text in hex, plus the extension of its last path
    // component when that is 1 to 5 ASCII letters or digits.
    [[nodiscard]] static QString fileName(const QUrl &remote);
    [[nodiscard]] QString filePath(const QUrl &remote) const;

    // Downloads `from` into the file `to`; `completion` runs with true once the file
    // is in place. Only a whole, non-empty 200 body (as long as its Content-Length
    // says, when it has one) that is audio by its type or by its first bytes, reached
    // through at most `maximumRedirects` redirects that `mayRedirect` allows, is kept.
    void download(const QUrl &from, const QString &to, std::function<void(bool saved)> completion);

    static constexpr int maximumRedirects = 5;
    // A redirect may lead only to http or https, and never from https down to http.
    [[nodiscard]] static bool mayRedirect(const QUrl &from, const QUrl &to);
    // audio/* or application/octet-stream, whatever the parameters.
    [[nodiscard]] static bool isAudioType(const QByteArray &contentType);
    // The first bytes of a file the player can play: MP3 (ID3 tag or frame sync),
    // AAC (ADTS), WAVE, AIFF, Ogg, FLAC, MP4/M4A, Matroska/WebM.
    [[nodiscard]] static bool startsLikeAudio(QByteArrayView head);

    // Deletes temporary files of downloads that never finished.
    void removeLeftovers();

    // Prefix of the temporary files downloads write; never the start of a cache name.
    static constexpr QLatin1StringView temporaryPrefix { ".incoming-" };

signals:
    // A file was saved or removed.
    void usageChanged();

private:
    struct Download;
    void fetch(const std::shared_ptr<Download> &download, const QUrl &url);

    QString m_directory;
    qint64 m_capacity;
    QNetworkAccessManager *m_network;
    QString m_playing;
    // Target files of downloads in flight, with how many downloads each.
    QHash<QString, int> m_downloading;
    // Bumped by clear(): downloads begun before it are not kept.
    int m_generation = 0;
};
