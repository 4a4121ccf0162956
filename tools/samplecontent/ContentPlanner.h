#pragma once

#include "MediaPaths.h"
#include "SampleContent.h"

#include <QDir>
#include <QString>
#include <QStringList>

// First step of a generation: paints every artwork, writes config.json and the narration
// scripts, and lists the recordings for render-audio.sh (one tab-separated job per line,
// costliest first so that parallel workers finish together).
class ContentPlanner {
public:
    ContentPlanner(const QList<SampleType> &content, const QString &outDir);

    // Returns false and fills error() when a file cannot be written.
    [[nodiscard]] bool run();
    [[nodiscard]] QString error() const { return m_error; }

    // Narration markup to SSML for espeak-ng: blank lines become short pauses, "[n]" a pause
    // of n seconds.
    [[nodiscard]] static QString toSsml(const QString &markup);

private:
    struct Job {
        double cost = 0;
        QStringList fields;
    };

    bool writeFile(const QString &relativePath, const QByteArray &bytes);
    bool writeArt(const SampleType &type, const SampleCategory &category);
    void addSpeech(const QString &file, MediaPaths::Voice voice, const QString &script, const QString &bed,
        double lead, double tail, bool naturalPace);

    QList<SampleType> m_content;
    QDir m_out;
    QList<Job> m_jobs;
    QString m_error;
};
