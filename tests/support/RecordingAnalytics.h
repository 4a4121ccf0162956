/*
 * Lets a test log through the sink and then compare whole events or just the sequence of names.
 */
#pragma once

#include "platform/clients/AnalyticsSink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// An analytics sink that keeps every event it is given, in order.
class RecordingAnalytics final : public AnalyticsSink {
public:
    struct Event {
        QString name;
        QVariantMap parameters;
    };

    void logEvent(const QString &name, const QVariantMap &parameters) override
    {
        m_events.append({ name, parameters });
    }

    // The reference tracks the live list: later events show up in it and clear() empties it, so
    // copy it to compare across steps.
    [[nodiscard]] const QList<Event> &events() const { return m_events; }
    [[nodiscard]] QStringList names() const
    {
        QStringList result;
        for (const Event &event : m_events)
            result.append(event.name);
        return result;
    }
    void clear() { m_events.clear(); }

private:
    QList<Event> m_events;
};
