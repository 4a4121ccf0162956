/*
 * Stores downloaded audio in one folder and keeps its size within a capacity. download() sets up a
 * shared Download, and fetch() issues one request per redirect hop, writing the body to a
 * temporary file that is renamed to its target once the checks pass; the outcome goes through
 * Download::finish(). The folder itself is the record of what is saved: entries() lists it afresh,
 * with modification times as play times. m_downloading and m_playing tell evict() what to spare,
 * and m_generation lets clear() reject downloads already under way.
 */
#include "playback/AudioCache.h"

#include "platform/console/Console.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QTimer>
#include <filesystem>
#include <memory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcAudioCache, "velmo.playback.cache")

namespace {

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

bool isShortExtension(QStringView extension)
{
    // This is the text after the last dot: "mp3" and "flac" pass, while an empty one or the six
    // letters of "backup" do not.
    if (extension.isEmpty() || extension.size() > 5)
        return false;
    // isLetter() and isDigit() also accept characters outside ASCII, hence the separate limit of
    // 128.
    return std::all_of(extension.begin(), extension.end(),
        [](QChar c) { return c.unicode() < 128 && (c.isLetter() || c.isDigit()); });
}

// Removes a download's temporary file, if it ever had one.
void discard(QTemporaryFile &file)
{
    if (!file.fileName().isEmpty())
        file.remove();
}

std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

AudioCache::AudioCache(QString directory, qint64 capacity, QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_capacity(capacity)
    , m_network(new QNetworkAccessManager(this))
{
    removeLeftovers();
    evict();
}

void AudioCache::setCapacity(qint64 bytes)
{
    m_capacity = bytes;
    evict();
}

QStringList AudioCache::chooseEvictions(QList<Entry> entries, qint64 capacity, const QSet<QString> &kept)
{
    qint64 total = 0;
    for (const Entry &entry : entries)
        total += entry.size;
    // Oldest play first; the name breaks ties so the choice does not depend on the
    // folder's listing order.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.lastPlayed != b.lastPlayed ? a.lastPlayed < b.lastPlayed : a.path < b.path;
    });
    QStringList chosen;
    // With sizes 40, 30 and 50 in play order and a capacity of 70, the total of 120 drops to 80
    // and then 50, so the first two go. If the first is kept it still counts: the second goes
    // (90), then the third (40).
    for (const Entry &entry : std::as_const(entries)) {
        if (total <= capacity)
            break;
        if (kept.contains(entry.path))
            continue;
        chosen << entry.path;
        total -= entry.size;
    }
    return chosen;
}

QList<AudioCache::Entry> AudioCache::entries() const
{
    QList<Entry> found;
    const QFileInfoList files = QDir(m_directory).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        // A leading dot hides a file on Unix but not on Windows, so the prefix is checked as well.
        if (file.fileName().startsWith(temporaryPrefix))
            continue;
        // The path is absolute because evict() compares it as text with the paths to keep.
        found.append({ file.absoluteFilePath(), file.size(), file.lastModified().toUTC() });
    }
    return found;
}

qint64 AudioCache::usedBytes() const
{
    qint64 total = 0;
    for (const Entry &entry : entries())
        total += entry.size;
    return total;
}

void AudioCache::setPlaying(const QString &path)
{
    m_playing = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (m_playing.isEmpty())
        return;
    // Setting the time needs an open file, and opening for ReadWrite would create a missing one,
    // so existence is checked first.
    QFile file(m_playing);
    // Only a file already saved; a download in flight is marked when it lands.
    if (file.exists() && file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

void AudioCache::evict()
{
    QSet<QString> kept;
    if (!m_playing.isEmpty())
        kept.insert(m_playing);
    // An older copy of the same URL is spared too while its replacement arrives.
    for (auto it = m_downloading.cbegin(); it != m_downloading.cend(); ++it)
        kept.insert(QFileInfo(it.key()).absoluteFilePath());
    const QStringList chosen = chooseEvictions(entries(), m_capacity, kept);
    for (const QString &path : chosen) {
        if (!QFile::remove(path))
            qCWarning(lcAudioCache) << "cannot remove" << path << "to keep the cache within its capacity";
    }
    if (!chosen.isEmpty()) {
        qCDebug(lcAudioCache) << "removed" << chosen.size() << "least recently played files";
        emit usageChanged();
    }
}

void AudioCache::clear()
{
    // Makes every download begun earlier fail the generation check when it finishes.
    ++m_generation;
    const QFileInfoList files
        = QDir(m_directory).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        // A download still arriving keeps writing to its open file; it is dropped
        // when it finishes.
        if (file.fileName().startsWith(temporaryPrefix))
            continue;
        if (!QFile::remove(file.absoluteFilePath()))
            qCWarning(lcAudioCache) << "cannot remove" << file.absoluteFilePath();
    }
    emit usageChanged();
}

bool AudioCache::isRemote(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(u"http", Qt::CaseInsensitive) == 0
        || scheme.compare(u"https", Qt::CaseInsensitive) == 0;
}

QString AudioCache::fileName(const QUrl &remote)
{
    // The query is part of the hashed text, so two queries on one path give two files. A last
    // component of "song.mp3" gives 64 hex digits and ".mp3"; "song" or "song.backup" gives the
    // digits alone.
    QString name = QString::fromLatin1(
        QCryptographicHash::hash(remote.toEncoded(), QCryptographicHash::Sha256).toHex());
    const QString last = remote.fileName(QUrl::FullyDecoded);
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot >= 0 && isShortExtension(QStringView(last).mid(dot + 1)))
        name += last.mid(dot);
    return name;
}

QString AudioCache::filePath(const QUrl &remote) const
{
    return QDir(m_directory).filePath(fileName(remote));
}

void AudioCache::removeLeftovers()
{
    QDir folder(m_directory);
    const QStringList leftovers = folder.entryList({ QString(temporaryPrefix) + u'*' },
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers) {
        if (!folder.remove(name))
            qCWarning(lcAudioCache) << "cannot remove the unfinished download" << folder.filePath(name);
    }
}

bool AudioCache::mayRedirect(const QUrl &from, const QUrl &to)
{
    return isRemote(to) && !(isHttps(from) && !isHttps(to));
}

bool AudioCache::isAudioType(const QByteArray &contentType)
{
    // "Audio/MPEG; rate=44100" becomes "audio/mpeg". Splitting an empty header still gives one
    // empty part, so constFirst() is valid; a bare "audio/" is refused because its six characters
    // leave no subtype.
    const QByteArray type = contentType.split(';').constFirst().trimmed().toLower();
    return (type.startsWith("audio/") && type.size() > 6) || type == "application/octet-stream";
}

bool AudioCache::startsLikeAudio(QByteArrayView head)
{
    // The length is checked before slicing, since sliced() needs a range inside the view; a head
    // that is too short simply does not match.
    auto at = [head](qsizetype offset, QByteArrayView magic) {
        return head.size() >= offset + magic.size() && head.sliced(offset, magic.size()) == magic;
    };
    // The first eleven bits must be set: 0xFF followed by 0xFB passes, as 0xFB & 0xE0 is 0xE0.
    if (head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0)
        return true; // an MPEG audio or ADTS frame
    // RIFF and FORM are general containers, so the type at offset 8 decides; in MP4 a four-byte
    // box size stands before "ftyp".
    return at(0, "ID3") || (at(0, "RIFF") && at(8, "WAVE"))
        || (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC"))) || at(0, "OggS") || at(0, "fLaC")
        || at(4, "ftyp") || at(0, "\x1A\x45\xDF\xA3");
}

// One download, across the redirects it follows.
struct AudioCache::Download {
    // The temporary file is made in this path's folder, so the final rename stays within one
    // directory.
    QString to;
    std::function<void(bool)> completion;
    // Null until body bytes arrive. Until a successful rename turns auto-removal off, destroying
    // it also deletes the file.
    std::unique_ptr<QTemporaryFile> file;
    // Empty means no failure so far; once set it stays, and write() refuses further bytes.
    QString writeError;
    QByteArray head; // the first bytes, to tell audio from a page
    int redirects = 0;

    void finish(bool saved)
    {
        if (file && !saved)
            discard(*file);
        // The callback is moved out before it runs, so a second finish() cannot call it again.
        if (completion)
            std::exchange(completion, {})(saved);
    }

    // False means the transfer should end, with the reason in writeError; an empty read counts as
    // success.
    bool write(const QByteArray &bytes)
    {
        if (!writeError.isEmpty())
            return false;
        if (bytes.isEmpty())
            return true;
        // The temporary file appears with the first byte of the body.
        if (!file) {
            const QString folder = QFileInfo(to).absolutePath();
            file = std::make_unique<QTemporaryFile>(folder + u'/' + temporaryPrefix + u"XXXXXX"_s);
            if (!(QDir().mkpath(folder) && file->open())) {
                writeError = file->errorString();
                return false;
            }
        }
        // Fills up across reads: chunks of 10 and 100 bytes give 10, then 6 more. The checks in
        // startsLikeAudio() look no further than byte 12.
        if (head.size() < 16)
            head += bytes.left(16 - head.size());
        if (file->write(bytes) != bytes.size()) {
            writeError = file->errorString();
            return false;
        }
        return true;
    }
};

void AudioCache::download(const QUrl &from, const QString &to, std::function<void(bool)> completion)
{
    auto download = std::make_shared<Download>();
    download->to = to;
    // A count, because two downloads may share a target: the first to end takes it from 2 to 1,
    // and the file stays protected for the other.
    ++m_downloading[to];
    // The target is protected from eviction while the download runs; once it ends
    // the cache is brought back within its capacity.
    download->completion
        = [this, to, generation = m_generation, completion = std::move(completion)](bool saved) {
              if (--m_downloading[to] <= 0)
                  m_downloading.remove(to);
              if (saved && generation != m_generation) {
                  // "Clear downloads" came while this one was arriving.
                  QFile::remove(to);
                  saved = false;
              }
              if (saved) {
                  if (QFileInfo(to).absoluteFilePath() == m_playing)
                      setPlaying(m_playing);
                  emit usageChanged();
                  // The target is no longer counted as in flight here, so a new file larger than
                  // the capacity can go at once unless it is the one playing.
                  evict();
              }
              if (completion)
                  completion(saved);
          };
    if (!isRemote(from)) {
        // Reports on a later turn, so the caller's callback does not run inside download().
        QTimer::singleShot(0, this, [download] { download->finish(false); });
        return;
    }
    fetch(download, from);
}

void AudioCache::fetch(const std::shared_ptr<Download> &download, const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, one request at a time: with Qt's user-verified
    // policy the redirect's own answer can finish the reply before the permission to
    // follow it is acted on, and the download fails at random.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The bytes as sent, so that Content-Length can be checked against them.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_network->get(request);

    // Only 200 counts; a partial 206 answer does not.
    auto isOk = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200; };
    // The body goes to disk as it arrives. After a failed write, abort() leads to the finished
    // handler, which reports writeError.
    connect(reply, &QNetworkReply::readyRead, reply, [reply, download, isOk] {
        const QByteArray bytes = reply->readAll();
        // Any other answer is read and dropped; it ends the download soon enough.
        if (isOk() && !download->write(bytes))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, download, url, isOk] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (reply->error() == QNetworkReply::NoError && status >= 300 && status < 400 && target.isValid()) {
            // A relative target is resolved against the URL of this hop, not the first one.
            const QUrl next = url.resolved(target);
            // The count is 0 at the first redirect and 4 at the fifth, which is still followed; a
            // sixth is refused.
            if (download->redirects < maximumRedirects && mayRedirect(url, next)) {
                ++download->redirects;
                fetch(download, next);
                return;
            }
            qCDebug(lcAudioCache) << "not following the redirect from" << url << "to" << next << "after"
                                  << download->redirects << "redirects";
            download->finish(false);
            return;
        }

        bool whole = reply->error() == QNetworkReply::NoError && isOk();
        // Takes the bytes left when the reply ended, then flushes, so a late write failure shows
        // before the size is checked and the file renamed.
        if (whole && download->write(reply->readAll()) && download->file && !download->file->flush())
            download->writeError = download->file->errorString();
        // Tested before the reply's own state, because the abort after a failed write leaves the
        // reply in error as well.
        if (!download->writeError.isEmpty()) {
            Console::line(u"Error saving audio file: "_s + download->writeError);
            download->finish(false);
            return;
        }
        // With 1000 bytes announced and 900 written the download is refused below; without a
        // Content-Length only an empty body fails on size.
        const qint64 size = download->file ? download->file->size() : 0;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const QByteArray type = reply->rawHeader("Content-Type");
        const char *refusal = nullptr;
        if (!whole)
            refusal = "not a whole 200 answer";
        else if (size == 0)
            refusal = "an empty body";
        else if (length.isValid() && length.toLongLong() != size)
            refusal = "a body shorter or longer than its Content-Length";
        else if (!isAudioType(type) && !startsLikeAudio(download->head))
            refusal = "a body that is not audio";
        if (refusal) {
            qCDebug(lcAudioCache) << "not keeping the download of" << url << ":" << refusal << reply->error()
                                  << status << type;
            download->finish(false);
            return;
        }
        // An absent file has size 0 and was refused above, so the pointer is set here.
        QTemporaryFile &file = *download->file;
        file.close();
        // Renaming over an existing file is atomic: a reader sees the old file or the
        // new one, and of two downloads of one URL the last to finish stays, whole.
        std::error_code error;
        std::filesystem::rename(nativePath(file.fileName()), nativePath(download->to), error);
        if (error) {
            Console::line(u"Error saving audio file: "_s + QString::fromStdString(error.message()));
            download->finish(false);
            return;
        }
        // The temporary name is gone after the rename, so the object has nothing left to remove.
        file.setAutoRemove(false);
        Console::line(u"✅ Audio saved to: "_s + download->to);
        download->finish(true);
    });
}
