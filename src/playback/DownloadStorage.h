#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

class AudioCache;

// Settings' "Storage": how much room the downloads take (the audio cache and the
// artwork pictures) and "Clear downloads", which empties both. Everything in them
// can be fetched again.
class DownloadStorage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one storage model")
    // Bytes; a double, as QML has no 64-bit integer.
    Q_PROPERTY(double usedBytes READ usedBytesAsDouble NOTIFY usedBytesChanged)
    // The size as the row shows it ("12.3 MB").
    Q_PROPERTY(QString usedText READ usedText NOTIFY usedBytesChanged)

public:
    DownloadStorage(AudioCache &audio, QString imageCacheFolder, QObject *parent = nullptr);

    [[nodiscard]] qint64 usedBytes() const { return m_usedBytes; }
    [[nodiscard]] double usedBytesAsDouble() const { return double(m_usedBytes); }
    [[nodiscard]] QString usedText() const;

    // Measures the folders again (artwork arrives without telling).
    Q_INVOKABLE void refresh();
    // Removes every downloaded recording and picture.
    Q_INVOKABLE void clear();

signals:
    void usedBytesChanged();

private:
    AudioCache &m_audio;
    QString m_imageCacheFolder;
    qint64 m_usedBytes = 0;
};
