#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// The folder of downloaded audio files, one per remote URL, kept indefinitely.
//
// A file is named by the SHA-256 of the URL's full text, so different recordings
// that share a last path component ("audio.mp3") never share a file and no URL can
// name a path outside the folder. A download becomes a file only when it is whole:
// it is written beside the cache under a temporary name and renamed into place.
class AudioCache : public QObject {
    Q_OBJECT

public:
    // Removes what interrupted downloads left in `directory`.
    explicit AudioCache(QString directory, QObject *parent = nullptr);

    [[nodiscard]] const QString &directory() const { return m_directory; }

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

private:
    struct Download;
    void fetch(const std::shared_ptr<Download> &download, const QUrl &url);

    QString m_directory;
    QNetworkAccessManager *m_network;
};
