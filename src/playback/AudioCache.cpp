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

bool isSuccess(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

bool isShortExtension(QStringView extension)
{
    if (extension.isEmpty() || extension.size() > 5)
        return false;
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

AudioCache::AudioCache(QString directory, QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_network(new QNetworkAccessManager(this))
{
    removeLeftovers();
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

void AudioCache::download(const QUrl &from, const QString &to, std::function<void(bool)> completion)
{
    auto finish = [completion = std::move(completion)](bool saved) {
        if (completion)
            completion(saved);
    };
    if (!isRemote(from)) {
        QTimer::singleShot(0, this, [finish] { finish(false); });
        return;
    }
    // The temporary file appears with the first byte of a successful answer.
    const QString folder = QFileInfo(to).absolutePath();
    auto file = std::make_shared<QTemporaryFile>(folder + u'/' + temporaryPrefix + u"XXXXXX"_s);
    auto writeError = std::make_shared<QString>();
    auto write = [file, writeError, folder](const QByteArray &bytes) {
        if (!writeError->isEmpty())
            return false;
        if (!file->isOpen() && !(QDir().mkpath(folder) && file->open())) {
            *writeError = file->errorString();
            return false;
        }
        if (file->write(bytes) != bytes.size()) {
            *writeError = file->errorString();
            return false;
        }
        return true;
    };

    QNetworkRequest request(from);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // The bytes as sent, so that Content-Length can be checked against them.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_network->get(request);

    // A redirect may lead only to http or https, and never from https down to http:
    // a catalogue must not make the engine copy local files.
    auto current = std::make_shared<QUrl>(from);
    connect(reply, &QNetworkReply::redirected, reply, [reply, current](const QUrl &target) {
        const QUrl next = current->resolved(target);
        if (!isRemote(next) || (isHttps(*current) && !isHttps(next))) {
            qCDebug(lcAudioCache) << "refusing the redirect from" << *current << "to" << next;
            reply->abort();
            return;
        }
        *current = next;
        emit reply->redirectAllowed();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, write] {
        const QByteArray bytes = reply->readAll();
        // An error page is read and dropped; it ends the download soon enough.
        if (isSuccess(reply) && !write(bytes))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, writeError, write, to, finish] {
        reply->deleteLater();
        bool whole = reply->error() == QNetworkReply::NoError && isSuccess(reply);
        if (whole && write(reply->readAll()) && !file->flush())
            *writeError = file->errorString();
        if (!writeError->isEmpty()) {
            Console::line(u"Error saving audio file: "_s + *writeError);
            discard(*file);
            finish(false);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (whole && length.isValid() && length.toLongLong() != file->size())
            whole = false;
        if (!whole) {
            qCDebug(lcAudioCache) << "not keeping the download of" << reply->url() << reply->error()
                                  << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            discard(*file);
            finish(false);
            return;
        }
        file->close();
        // Renaming over an existing file is atomic: a reader sees the old file or the
        // new one, and of two downloads of one URL the last to finish stays, whole.
        std::error_code error;
        std::filesystem::rename(nativePath(file->fileName()), nativePath(to), error);
        if (error) {
            Console::line(u"Error saving audio file: "_s + QString::fromStdString(error.message()));
            discard(*file);
            finish(false);
            return;
        }
        file->setAutoRemove(false);
        Console::line(u"✅ Audio saved to: "_s + to);
        finish(true);
    });
}
