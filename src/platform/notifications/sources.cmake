target_sources(velmo_core PRIVATE
    platform/notifications/NotificationRequest.h platform/notifications/NotificationRequest.cpp
    platform/notifications/NotificationCenter.h platform/notifications/NotificationCenter.cpp
    platform/notifications/DesktopNotifications.h platform/notifications/DesktopNotifications.cpp
    platform/notifications/PermissionPrompter.h
    platform/notifications/ScriptedPermissionPrompter.h platform/notifications/ScriptedPermissionPrompter.cpp
    platform/notifications/NotificationPermissionDialog.h platform/notifications/NotificationPermissionDialog.cpp
)
target_include_directories(velmo_core PRIVATE platform/notifications)
