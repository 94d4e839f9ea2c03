/*
 * An application-delegate subscriber that turns remote-notification registration results into
 * events sent to every live app context under the push-token module. It claims three delegate
 * selectors; the third is accepted and does nothing.
 */
#include "modules/remote_notifications_subscriber.h"

#include <nlohmann/json.hpp>

#include "foundation/hex_text.h"
#include "foundation/ns_class.h"
#include "modules/app_context.h"
#include "modules/unavailable_modules.h"

namespace modules {

// Answers true for these three selectors alone.
bool RemoteNotificationsSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken ||
         selector == uikit::Selector::applicationDidFailToRegisterForRemoteNotificationsWithError ||
         selector == uikit::Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler;
}

void RemoteNotificationsSubscriber::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    uikit::UIApplication&, std::shared_ptr<const foundation::NSData> deviceToken) {
  // A null token sends no event at all.
  if (!deviceToken) return;
  // The token's bytes go out as text produced by lowercaseHex, under the key devicePushToken.
  AppContext::sendEventToLiveContexts(
      NotificationsPushTokenModule.name, kDevicePushTokenEvent,
      {{"devicePushToken", foundation::lowercaseHex(deviceToken->bytes())}});
}

void RemoteNotificationsSubscriber::applicationDidFailToRegisterForRemoteNotificationsWithError(
    uikit::UIApplication&, const foundation::NSError& error) {
  // There is no guard here, so every failure sends an event carrying the error's domain, code and
  // localized description.
  AppContext::sendEventToLiveContexts(
      NotificationsPushTokenModule.name, kDevicePushTokenErrorEvent,
      {{"domain", error.domain}, {"code", error.code}, {"message", error.localizedDescription}});
}

// The parameters are unnamed because nothing here reads the payload.
void RemoteNotificationsSubscriber::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    uikit::UIApplication&, uikit::NSDictionaryRef,
    std::function<void(uikit::UIBackgroundFetchResult)>) {}

}  // namespace modules

// Registers the class by name in the class registry, where name-based lookups find it.
NS_REGISTER_CLASS(modules::RemoteNotificationsSubscriber)
