/*
 * Keeps the playback positions of items as one JSON text in the settings, each stored under the
 * item's id with the time of writing. Reading and writing start from the same filter, which leaves
 * out old and malformed entries. Only remember() writes the filtered list back, and forget() goes
 * through it.
 */
#include "playback/ResumePositions.h"

#include "platform/calendar/Clock.h"
#include "preferences/AppSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString positionField = u"position"_s;
const QString storedField = u"stored"_s;
} // namespace

ResumePositions::ResumePositions(AppSettings &settings, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
{
}

namespace {

// The stored entries still young enough to use, keyed by the item's id in decimal.
QJsonObject recentEntries(const AppSettings &settings, const QDateTime &now)
{
    // Text that is not a JSON object parses to an empty one, which reads as no positions.
    const QJsonObject stored = QJsonDocument::fromJson(settings.resumePositions().toUtf8()).object();
    const QDateTime oldest = now.addDays(-ResumePositions::keptDays);
    QJsonObject recent;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QDateTime at = QDateTime::fromString(entry.value(storedField).toString(), Qt::ISODateWithMs);
        // A missing or non-numeric position becomes -1, which the check below drops.
        const double position = entry.value(positionField).toDouble(-1);
        if (at.isValid() && at >= oldest && std::isfinite(position) && position > 0)
            recent.insert(it.key(), entry);
    }
    return recent;
}

} // namespace

double ResumePositions::positionFor(int storyId) const
{
    const QJsonObject recent = recentEntries(m_settings, m_clock.now());
    // Kept positions are above 0, so 0 can only mean that there is none.
    return recent.value(QString::number(storyId)).toObject().value(positionField).toDouble(0);
}

void ResumePositions::remember(int storyId, double seconds)
{
    const QDateTime now = m_clock.now();
    // Old entries go whenever the list is written, so it never grows for ever.
    QJsonObject recent = recentEntries(m_settings, now);
    if (std::isfinite(seconds) && seconds > 0) {
        // Replaces an earlier entry of the item; the time is written in UTC, so a later change of
        // time zone does not shift its age.
        recent.insert(QString::number(storyId),
            QJsonObject {
                { positionField, seconds }, { storedField, now.toUTC().toString(Qt::ISODateWithMs) } });
    } else {
        recent.remove(QString::number(storyId));
    }
    if (recent.isEmpty())
        m_settings.resetResumePositions();
    else
        m_settings.setResumePositions(
            QString::fromUtf8(QJsonDocument(recent).toJson(QJsonDocument::Compact)));
}

void ResumePositions::forget(int storyId)
{
    // Zero fails the check for a positive position in remember(), which then removes the entry.
    remember(storyId, 0);
}
