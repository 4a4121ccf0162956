# Sources of platform/notifications/, part of the platform layer (paths relative to src/).
target_sources(velmo_platform PRIVATE
    platform/notifications/DeliveryWhileClosed.h platform/notifications/DeliveryWhileClosed.cpp
    platform/notifications/DesktopNotifications.h platform/notifications/DesktopNotifications.cpp
    platform/notifications/NotificationCenter.h platform/notifications/NotificationCenter.cpp
    platform/notifications/NotificationPermissionDialog.h platform/notifications/NotificationPermissionDialog.cpp
    platform/notifications/NotificationRequest.h platform/notifications/NotificationRequest.cpp
    platform/notifications/PermissionPrompter.h
    platform/notifications/ScheduledDelivery.h platform/notifications/ScheduledDelivery.cpp
)
