#pragma once

#include "platform/calendar/Calendar.h"
#include "platform/calendar/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/prefs/Preferences.h"
#include "preferences/AppSettings.h"
#include "reminders/NotificationManager.h"
#include "support/ScriptedPermissionPrompter.h"

#include <QDBusConnection>
#include <QTemporaryDir>
#include <memory>

// The reminder stack a test stands on: preferences and settings in a folder of
// their own, a fixed clock, a notification center off the bus whose permission
// prompt answers as scripted, and the manager over them. A test class derives from
// it, sets it up in init() and tears it down in cleanup().
class ReminderFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<FixedClock> m_clock;
    std::unique_ptr<ScriptedPermissionPrompter> m_prompter;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<NotificationManager> m_manager;
    // Read at every question, so a test may switch it.
    Calendar m_calendar { QStringLiteral("en_US"), QStringLiteral("UTC") };

    void setUpReminders(const QDateTime &now, const Calendar &calendar,
        PermissionPrompter::Answer answer = PermissionPrompter::Answer::Allow)
    {
        using namespace Qt::StringLiterals;
        m_folder = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_folder->filePath(u"preferences.ini"_s));
        m_settings = std::make_unique<AppSettings>(*m_preferences);
        m_clock = std::make_unique<FixedClock>(now);
        m_calendar = calendar;
        m_prompter = std::make_unique<ScriptedPermissionPrompter>(answer);
        m_center = std::make_unique<NotificationCenter>(
            m_folder->filePath(u"notifications.json"_s), *m_clock, [this] { return m_calendar; },
            QDBusConnection(u"none"_s));
        m_center->setPermissionPrompter(m_prompter.get());
        m_manager = std::make_unique<NotificationManager>(
            *m_center, *m_settings, *m_clock, [this] { return m_calendar; });
    }

    void tearDownReminders()
    {
        m_manager.reset();
        m_center.reset();
    }
};
