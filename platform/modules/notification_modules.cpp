/*
 * Definitions for the notification modules. Each one registers its functions as stubs that throw
 * notAvailable. Some also declare events, so JavaScript can subscribe to names that none of these
 * functions emit.
 */
#include "modules/notification_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {

// Both task calls throw, and no events are declared.
runtime::ModuleDefinition NotificationsBackgroundTaskModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"registerTaskAsync", "unregisterTaskAsync"})
      .build();
}

// Reading and setting the badge count both throw, rather than reporting zero.
runtime::ModuleDefinition NotificationsBadgeModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getBadgeCountAsync", "setBadgeCountAsync"})
      .build();
}

// Reading, setting and deleting categories all throw.
runtime::ModuleDefinition NotificationsCategoriesModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getNotificationCategoriesAsync", "setNotificationCategoryAsync",
                    "deleteNotificationCategoryAsync"})
      .build();
}

// Declares three events; both of its functions throw, so a last response is never returned.
runtime::ModuleDefinition NotificationsEmitterModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getLastNotificationResponseAsync", "clearLastNotificationResponseAsync"})
      .events({"onDidReceiveNotification", "onDidReceiveNotificationResponse",
               "onDidClearNotificationResponse"})
      .build();
}

// Declares the handling events, while the handling call itself throws.
runtime::ModuleDefinition NotificationsHandlerModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"handleNotificationAsync"})
      .events({"onHandleNotification", "onHandleNotificationTimeout"})
      .build();
}

// Permission queries throw instead of reporting a denied status.
runtime::ModuleDefinition NotificationsPermissionsModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getPermissionsAsync", "requestPermissionsAsync"})
      .build();
}

// Listing and dismissing presented notifications all throw.
runtime::ModuleDefinition NotificationsPresenterModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getPresentedNotificationsAsync", "dismissNotificationAsync",
                    "dismissAllNotificationsAsync"})
      .build();
}

// The event names come from the class constants, so senders and this definition share the same
// strings.
runtime::ModuleDefinition NotificationsPushTokenModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getDevicePushTokenAsync", "unregisterForNotificationsAsync"})
      .events({kTokenEvent, kTokenErrorEvent})
      .build();
}

// All five scheduling calls throw, including getNextTriggerDateAsync.
runtime::ModuleDefinition NotificationsSchedulerModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"scheduleNotificationAsync", "cancelScheduledNotificationAsync",
                    "cancelAllScheduledNotificationsAsync", "getAllScheduledNotificationsAsync",
                    "getNextTriggerDateAsync"})
      .build();
}

// The installation id and registration info calls all throw.
runtime::ModuleDefinition NotificationsServerRegistrationModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable(
          {"getInstallationIdAsync", "getRegistrationInfoAsync", "setRegistrationInfoAsync"})
      .build();
}

}  // namespace modules
