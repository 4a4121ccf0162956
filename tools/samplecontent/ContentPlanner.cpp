/*
 * Turns the content tree into files, and gathers the recordings still to be made as jobs. run()
 * writes the config and the narrator sample first, then per category the art, the scripts and the
 * jobs in m_jobs; the job list is sorted and written last, when the scripts it names exist. Each
 * step stops at the first failure with the reason in m_error, and files already written remain.
 * m_jobs is not emptied, so a second run() on the same object would list its jobs twice.
 */
#include "ContentPlanner.h"

#include "SkyPainter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr int itemArtSize = 600;
constexpr int categoryArtSize = 256;

// Seeds differ per picture but never change for a given id.
quint32 artSeed(qint64 id, quint32 salt)
{
    // Unsigned arithmetic wraps, which is well defined here. The multiplier is odd, so with one
    // salt two ids that differ in their low 32 bits get different seeds.
    return quint32(id) * 2654435761u ^ salt;
}

QByteArray encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // An empty array stands for failure; writeFile() refuses empty bytes and so reports it. A
    // quality of -1 leaves the choice to the format's default.
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

ContentPlanner::ContentPlanner(const QList<SampleType> &content, const QString &outDir)
    : m_content(content)
    , m_out(outDir)
{
}

// Splits the markup into paragraphs, then swaps each bracketed number for a break tag: "Hold.
// [1.5] Rest" becomes "Hold. <break time="1500ms"/> Rest". Single line breaks are folded into
// spaces.
QString ContentPlanner::toSsml(const QString &markup)
{
    static const QRegularExpression paragraphBreak(QStringLiteral("\\n\\s*\\n"));
    static const QRegularExpression pause(QStringLiteral("\\[(\\d+(?:\\.\\d+)?)\\]"));

    QStringList paragraphs;
    for (const QString &paragraph : markup.trimmed().split(paragraphBreak)) {
        // Escaping has to come before the tags are inserted, or the tags would be escaped too. It
        // leaves square brackets alone, so the pauses are still found.
        QString text = paragraph.simplified().toHtmlEscaped();
        QString withPauses;
        qsizetype last = 0;
        for (auto it = pause.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int milliseconds = qRound(match.captured(1).toDouble() * 1000);
            withPauses += text.mid(last, match.capturedStart() - last);
            withPauses += QStringLiteral("<break time=\"%1ms\"/>").arg(milliseconds);
            last = match.capturedEnd();
        }
        withPauses += text.mid(last);
        paragraphs << withPauses.trimmed();
    }
    // The 1200 ms go between paragraphs only, and add to a pause that ends one: "[3]" before a
    // blank line gives 4200 ms of silence.
    return QStringLiteral("<speak>") + paragraphs.join(QStringLiteral(" <break time=\"1200ms\"/>\n"))
        + QStringLiteral("</speak>\n");
}

bool ContentPlanner::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_out.filePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        m_error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    QFile file(path);
    // Emptiness is tested before opening, since opening for writing would truncate an existing
    // file.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        m_error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool ContentPlanner::writeArt(const SampleType &type, const SampleCategory &category)
{
    // The type id is part of the salt, so equal category ids in two types still give different
    // badges.
    SkyPainter badge(artSeed(category.id, 0x5eed0000u + quint32(type.id)), category.scene);
    if (!writeFile(MediaPaths::categoryArt(category), encode(badge.paintBadge(categoryArtSize), "png", -1)))
        return false;
    for (const SampleItem &item : category.items) {
        SkyPainter sky(artSeed(item.id, 0x0a47u), category.scene);
        if (!writeFile(MediaPaths::itemArt(item), encode(sky.paint(itemArtSize), "jpg", 88)))
            return false;
    }
    return true;
}

// The order of the fields is the contract with the script that reads the list.
void ContentPlanner::addSpeech(const QString &file, MediaPaths::Voice voice, const QString &script,
    const QString &bed, double lead, double tail, bool naturalPace)
{
    const QString voiceName
        = voice == MediaPaths::Voice::Male ? QStringLiteral("male") : QStringLiteral("female");
    // Narration renders in a fraction of the time music takes.
    m_jobs << Job { 5.0,
        { QStringLiteral("speech"), file, voiceName, script, bed, QString::number(lead),
            QString::number(tail), naturalPace ? QStringLiteral("natural") : QStringLiteral("slow") } };
}

bool ContentPlanner::run()
{
    const QJsonObject config { { QStringLiteral("isForceUpdateRequired"), false },
        { QStringLiteral("minimumAppVersion"), QStringLiteral("1.0") } };
    if (!writeFile(QStringLiteral("config.json"), QJsonDocument(config).toJson(QJsonDocument::Indented)))
        return false;

    const QString narrator = QStringLiteral("narrator-sample");
    if (!writeFile(MediaPaths::script(narrator), toSsml(SampleContent::narratorSample()).toUtf8()))
        return false;
    addSpeech(QStringLiteral("male.mp3"), MediaPaths::Voice::Male, MediaPaths::script(narrator),
        QStringLiteral("none"), 0.3, 0.7, true);
    addSpeech(QStringLiteral("female.mp3"), MediaPaths::Voice::Female, MediaPaths::script(narrator),
        QStringLiteral("none"), 0.3, 0.7, true);

    for (const SampleType &type : std::as_const(m_content)) {
        for (const SampleCategory &category : type.categories) {
            if (!writeArt(type, category))
                return false;
            for (const SampleItem &item : category.items) {
                if (item.isSpoken()) {
                    const QString script = MediaPaths::script(item.slug);
                    if (!writeFile(script, toSsml(item.script).toUtf8()))
                        return false;
                    for (const auto voice : { MediaPaths::Voice::Male, MediaPaths::Voice::Female })
                        addSpeech(MediaPaths::recording(type, item, voice), voice, script, item.bed, 1.0, 3.0,
                            false);
                } else {
                    QStringList fields { QStringLiteral("music"),
                        MediaPaths::recording(type, item, MediaPaths::Voice::Male),
                        QString::number(item.seconds) };
                    fields << item.recipe;
                    // The cost is the requested length, so a 60-second piece is placed ahead of
                    // narrations, which cost 5.
                    m_jobs << Job { double(item.seconds), fields };
                }
            }
        }
    }

    // A stable sort keeps jobs of equal cost, such as all narrations, in content order, so the
    // same content gives the same list.
    std::stable_sort(
        m_jobs.begin(), m_jobs.end(), [](const Job &a, const Job &b) { return a.cost > b.cost; });
    QByteArray jobs;
    // Fields are joined without escaping, so none of them may contain a tab or a line break.
    for (const Job &job : std::as_const(m_jobs))
        jobs += job.fields.join(u'\t').toUtf8() + '\n';
    return writeFile(MediaPaths::jobList(), jobs);
}
