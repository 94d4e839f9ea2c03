// The notification modules. This machine has no notification service: every call
// answers not available, and events arrive only from the remote-notifications
// subscriber.
#pragma once

#include "modules/module.h"

namespace modules {

// Background notification tasks.
class NotificationsBackgroundTaskModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsBackgroundTask";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The application badge count.
class NotificationsBadgeModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsBadge";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Notification categories.
class NotificationsCategoriesModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsCategories";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Notification events and the last notification response.
class NotificationsEmitterModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsEmitter";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Handling of incoming notifications.
class NotificationsHandlerModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsHandler";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Notification permissions.
class NotificationsPermissionsModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsPermissions";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Presented notifications: list and dismiss.
class NotificationsPresenterModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsPresenter";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The device push token; the remote-notifications subscriber reports
// registration results through its events.
class NotificationsPushTokenModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsPushToken";
  static constexpr const char* kTokenEvent = "onDevicePushToken";
  static constexpr const char* kTokenErrorEvent = "onDevicePushTokenError";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Scheduling local notifications.
class NotificationsSchedulerModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsScheduler";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The installation identifier and server registration information.
class NotificationsServerRegistrationModule final : public Module {
 public:
  static constexpr const char* kName = "NotificationsServerRegistration";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
