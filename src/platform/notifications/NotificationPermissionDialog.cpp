/*
 * Queues the permission questions that arrive while the dialog is open and gives all their replies
 * the one answer through finish().
 */
#include "platform/notifications/NotificationPermissionDialog.h"

NotificationPermissionDialog::NotificationPermissionDialog(QObject *parent)
    : QObject(parent)
{
}

void NotificationPermissionDialog::ask(NotificationCenter::AuthorizationOptions options, Reply reply)
{
    m_options |= options;
    m_waiting.push_back(std::move(reply));
    if (m_waiting.size() == 1)
        emit isAskingChanged();
}

void NotificationPermissionDialog::answer(bool allowed)
{
    finish(allowed ? Answer::Allow : Answer::DontAllow);
}

void NotificationPermissionDialog::dismiss()
{
    finish(Answer::Unavailable);
}

void NotificationPermissionDialog::finish(Answer answer)
{
    if (m_waiting.empty())
        return;
    m_options = {};
    // Emptied before the signal and the replies, so isAsking reads false there and a reply that
    // asks again opens a new round.
    const auto waiting = std::exchange(m_waiting, {});
    emit isAskingChanged();
    for (const Reply &reply : waiting)
        reply(answer);
}
