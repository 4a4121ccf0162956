/*
 * Walks types, categories and items, builds one nested JSON tree and writes it in a single step at
 * the end. run() calls item() for each entry, and item() asks lengthText() for each recording it
 * lists. A bad length is reported through m_error and not through a return value, so run() looks
 * there after each item. The measured lengths must be on disk before run() starts, and m_error is
 * not reset, so a new attempt needs a new object.
 */
#include "CatalogueWriter.h"

#include "MediaPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

CatalogueWriter::CatalogueWriter(const QList<SampleType> &content, const QString &outDir)
    : m_content(content)
    , m_out(outDir)
{
}

QString CatalogueWriter::lengthText(const QString &recordingPath)
{
    // The measuring step leaves one small text file per recording, holding a plain number of
    // seconds.
    QFile file(m_out.filePath(MediaPaths::measuredLength(recordingPath)));
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("no measured length for %1").arg(recordingPath);
        return {};
    }
    bool ok = false;
    const double measured = QString::fromUtf8(file.readAll()).trimmed().toDouble(&ok);
    const int seconds = qRound(measured);
    // The limits apply to the rounded value: 19.5 becomes 20 and passes, 180.4 becomes 180 and
    // passes, 180.5 becomes 181 and fails. The message shows the unrounded number, or 0 when the
    // text was not a number.
    if (!ok || seconds < minimumSeconds || seconds > maximumSeconds) {
        m_error = QStringLiteral("%1 lasts %2 s, outside %3 to %4 s")
                      .arg(recordingPath)
                      .arg(measured)
                      .arg(minimumSeconds)
                      .arg(maximumSeconds);
        return {};
    }
    // Both parts are padded to two digits: 75.4 rounds to 75, giving 1 and 15, hence "01:15".
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QJsonObject CatalogueWriter::item(const SampleType &type, const SampleItem &item, int musicIndex)
{
    QJsonObject object { { QStringLiteral("id"), item.id }, { QStringLiteral("title"), item.title },
        { QStringLiteral("image"), MediaPaths::url(MediaPaths::itemArt(item)) },
        { QStringLiteral("sort_id"), item.sortId } };
    const QString male = MediaPaths::recording(type, item, MediaPaths::Voice::Male);
    object.insert(QStringLiteral("male_file"), QFileInfo(male).fileName());
    // On failure this inserts an empty text and the object is still completed; run() then drops it
    // because m_error is set.
    object.insert(QStringLiteral("male_duration"), lengthText(male));
    object.insert(QStringLiteral("male_audio_url"), MediaPaths::url(male));
    if (item.isSpoken()) {
        const QString female = MediaPaths::recording(type, item, MediaPaths::Voice::Female);
        object.insert(QStringLiteral("female_file"), QFileInfo(female).fileName());
        object.insert(QStringLiteral("female_duration"), lengthText(female));
        object.insert(QStringLiteral("female_audio_url"), MediaPaths::url(female));
    } else if (musicIndex % 2 == 0) {
        // Music has a single recording. Half the items spell the missing female recording as
        // null and the rest leave its keys out, so clients meet both forms.
        for (const char *key : { "female_file", "female_duration", "female_audio_url" })
            object.insert(QLatin1String(key), QJsonValue::Null);
    }
    return object;
}

bool CatalogueWriter::run()
{
    QJsonArray types;
    int musicIndex = 0;
    for (const SampleType &type : std::as_const(m_content)) {
        QJsonArray categories;
        for (const SampleCategory &category : type.categories) {
            QJsonArray items;
            for (const SampleItem &entry : category.items) {
                // The counter runs on across categories and types and skips spoken items, so the
                // two forms alternate over all music: index 0 gets nulls, index 1 has no female
                // keys.
                items.append(item(type, entry, entry.isSpoken() ? 0 : musicIndex++));
                if (!m_error.isEmpty())
                    return false;
            }
            const QJsonObject detail { { QStringLiteral("id"), category.id },
                { QStringLiteral("title"), category.title },
                { QStringLiteral("image"), MediaPaths::url(MediaPaths::categoryArt(category)) },
                { QStringLiteral("rank"), category.rank } };
            categories.append(QJsonObject {
                { QStringLiteral("category"), detail }, { QStringLiteral("audio_stories"), items } });
        }
        types.append(QJsonObject { { QStringLiteral("type_id"), type.id },
            { QStringLiteral("type_name"), type.name }, { QStringLiteral("categories"), categories } });
    }
    const QJsonObject root { { QStringLiteral("status"), true }, { QStringLiteral("data"), types } };

    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves an earlier catalogue untouched.
    QSaveFile file(m_out.filePath(QStringLiteral("catalogue.json")));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        m_error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    return true;
}
