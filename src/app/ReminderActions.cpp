#include "app/ReminderActions.h"

QList<NotificationAction> ReminderActions::actions()
{
    // Read when asked, so the labels follow the language loaded by then.
    return {
        { open, tr("Open Velmo") },
        { playDailyPick, tr("Play tonight's pick") },
    };
}
