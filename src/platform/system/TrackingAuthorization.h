#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

class Preferences;

// The tracking-authorization stand-in: the first request asks the listener through
// Velmo's own consent dialog (the screen answers through answer()); the answer is
// kept, and later requests return it at once.
class TrackingAuthorization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the tracking answer")
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY isAskingChanged)

public:
    enum class Status { notDetermined, restricted, denied, authorized };
    Q_ENUM(Status)

    explicit TrackingAuthorization(Preferences &preferences, QObject *parent = nullptr);

    [[nodiscard]] Status status() const;
    // `done` runs once with the answer; while the dialog is open further requests
    // wait for the same answer.
    void requestTrackingAuthorization(std::function<void(Status)> done);
    [[nodiscard]] bool isAsking() const { return !m_waiting.empty(); }
    // The dialog's answer.
    Q_INVOKABLE void answer(bool allowed);

signals:
    void isAskingChanged();

private:
    Preferences &m_preferences;
    std::vector<std::function<void(Status)>> m_waiting;
};
