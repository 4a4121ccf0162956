/*
 * Declares the stored record of a streak day, whose two values are written and read as
 * neighbouring columns through the ManagedObject overrides.
 */
#pragma once

#include "platform/store/ManagedObject.h"

#include <QDateTime>
#include <QQmlEngine>

// One calendar day of listening: the day's start and whether it counts.
class Streak : public ManagedObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Records come from the store")
    Q_PROPERTY(QDateTime date READ date NOTIFY valuesChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY valuesChanged)

public:
    explicit Streak(QObject *parent = nullptr);
    static const EntityDescription &description();
    [[nodiscard]] const EntityDescription &entity() const override { return description(); }

    // Invalid when the record has no date.
    [[nodiscard]] const QDateTime &date() const { return m_date; }
    // Keeps the instant as given; the caller passes the start of the day.
    void setDate(const QDateTime &date);
    [[nodiscard]] bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool completed);

    // The date goes to `first`, the flag to `first + 1`.
    void bindValues(SqliteStatement &statement, int first) const override;
    void readValues(const SqliteStatement &statement, int first) override;

signals:
    // Shared by both properties, so either setter refreshes both bindings.
    void valuesChanged();

private:
    // Invalid by default, which is stored as NULL.
    QDateTime m_date;
    bool m_isCompleted = false;
};
