#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <functional>

// Asks the listener, in Velmo's own dialog, whether Velmo may post notifications.
// The notification center asks only while no answer is known.
class PermissionPrompter {
public:
    enum class Answer {
        Allow,
        DontAllow,
        // The dialog could not be shown or was closed without a choice: nothing is kept.
        Unavailable,
    };
    using Reply = std::function<void(Answer)>;

    virtual ~PermissionPrompter() = default;

    // Shows the dialog for `options`; `reply` runs once, later, with the answer.
    virtual void ask(NotificationCenter::AuthorizationOptions options, Reply reply) = 0;
};
