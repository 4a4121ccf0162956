/*
 * Opens a sample file, checks its first bytes for a known audio signature and passes the open file
 * on to a new player. When createPlayer() fails it returns null, with the reason in `error` if the
 * caller gave one.
 */
#include "voice/MediaSamplePlayerBackend.h"

#include "voice/MediaSamplePlayer.h"

#include <QFile>

bool MediaSamplePlayerBackend::activatePlaybackSession(QString *error)
{
    if (error)
        error->clear();
    return true;
}

bool MediaSamplePlayerBackend::looksLikeAudio(const QByteArray &head)
{
    const auto at = [&head](qsizetype offset, const char *magic) {
        return head.mid(offset).startsWith(QByteArrayView(magic));
    };
    if (at(0, "ID3") || at(0, "OggS") || at(0, "fLaC") || at(4, "ftyp"))
        return true;
    // RIFF is a container for other content as well, so its form type must match too.
    if (at(0, "RIFF") && at(8, "WAVE"))
        return true;
    // An MPEG audio frame (MP3 without a tag, or AAC in ADTS) starts with 11 set bits.
    return head.size() >= 2 && quint8(head.at(0)) == 0xFF && (quint8(head.at(1)) & 0xE0) == 0xE0;
}

std::unique_ptr<SamplePlayer> MediaSamplePlayerBackend::createPlayer(const QString &filePath, QString *error)
{
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        if (error)
            *error = file->errorString();
        return nullptr;
    }
    // peek() leaves the file at its start for the player; 12 bytes just cover "WAVE" at offset 8.
    if (!looksLikeAudio(file->peek(12))) {
        if (error)
            *error = QStringLiteral("%1 is not an audio file").arg(filePath);
        return nullptr;
    }
    return std::make_unique<MediaSamplePlayer>(std::move(file));
}
