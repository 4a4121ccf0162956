#pragma once

#include "platform/calendar/Calendar.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The columns of the bedtime wheel in the device's clock convention: hours 00-23,
// or 12, 1 ... 11 with a day-period column; minutes 00-59. Converts between an
// instant and the wheels' indexes in the device's calendar and time zone.
class TimeWheel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A fixed locale and zone (tests, the screenshot tour); empty: the device's.
    Q_PROPERTY(QString localeId READ localeId WRITE setLocaleId NOTIFY calendarChanged)
    Q_PROPERTY(QString timeZoneId READ timeZoneId WRITE setTimeZoneId NOTIFY calendarChanged)
    Q_PROPERTY(bool twelveHour READ twelveHour NOTIFY calendarChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY calendarChanged)
    Q_PROPERTY(QStringList minuteLabels READ minuteLabels CONSTANT)
    Q_PROPERTY(QStringList periodLabels READ periodLabels NOTIFY calendarChanged)

public:
    explicit TimeWheel(QObject *parent = nullptr);

    [[nodiscard]] QString localeId() const { return m_localeId; }
    void setLocaleId(const QString &id);
    [[nodiscard]] QString timeZoneId() const { return m_timeZoneId; }
    void setTimeZoneId(const QString &id);

    [[nodiscard]] bool twelveHour() const;
    [[nodiscard]] QStringList hourLabels() const;
    [[nodiscard]] static QStringList minuteLabels();
    [[nodiscard]] QStringList periodLabels() const;

    [[nodiscard]] Q_INVOKABLE int hourIndex(const QDateTime &time) const;
    [[nodiscard]] Q_INVOKABLE int minuteIndex(const QDateTime &time) const;
    // 0 before noon, 1 from noon; always 0 on a 24-hour clock.
    [[nodiscard]] Q_INVOKABLE int periodIndex(const QDateTime &time) const;
    // `day`'s date at the wheels' time; `day` itself when the indexes are out of range.
    [[nodiscard]] Q_INVOKABLE QDateTime timeFor(
        const QDateTime &day, int hourIndex, int minuteIndex, int periodIndex) const;

signals:
    void calendarChanged();

private:
    [[nodiscard]] Calendar calendar() const;

    QString m_localeId;
    QString m_timeZoneId;
};
