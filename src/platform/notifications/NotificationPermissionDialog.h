#pragma once

#include "platform/notifications/PermissionPrompter.h"

#include <QObject>
#include <QQmlEngine>
#include <vector>

// The permission prompt as the screens see it: a dialog shows while isAsking is
// true and reports the listener's choice through answer(), or dismiss() when it
// closes without one.
class NotificationPermissionDialog : public QObject, public PermissionPrompter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the notification permission dialog")
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY isAskingChanged)
    Q_PROPERTY(bool alert READ alert NOTIFY isAskingChanged)
    Q_PROPERTY(bool sound READ sound NOTIFY isAskingChanged)
    Q_PROPERTY(bool badge READ badge NOTIFY isAskingChanged)

public:
    explicit NotificationPermissionDialog(QObject *parent = nullptr);

    [[nodiscard]] bool isAsking() const { return !m_waiting.empty(); }
    // What the dialog asks for.
    [[nodiscard]] bool alert() const { return m_options.testFlag(NotificationCenter::Alert); }
    [[nodiscard]] bool sound() const { return m_options.testFlag(NotificationCenter::Sound); }
    [[nodiscard]] bool badge() const { return m_options.testFlag(NotificationCenter::Badge); }

    void ask(NotificationCenter::AuthorizationOptions options, Reply reply) override;

    Q_INVOKABLE void answer(bool allowed);
    Q_INVOKABLE void dismiss();

signals:
    void isAskingChanged();

private:
    void finish(Answer answer);

    NotificationCenter::AuthorizationOptions m_options;
    std::vector<Reply> m_waiting;
};
