#include "modules/remote_notifications_subscriber.h"

#include "foundation/ns_class.h"
#include "modules/app_context.h"
#include "modules/notification_modules.h"

namespace modules {
namespace {

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const auto byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

}  // namespace

bool RemoteNotificationsSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken ||
         selector == uikit::Selector::applicationDidFailToRegisterForRemoteNotificationsWithError ||
         selector == uikit::Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler;
}

void RemoteNotificationsSubscriber::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    uikit::UIApplication&, std::shared_ptr<const foundation::NSData> deviceToken) {
  if (!deviceToken) return;
  AppContext::sendEventToLiveContexts(NotificationsPushTokenModule::kName,
                                      NotificationsPushTokenModule::kTokenEvent,
                                      {{"devicePushToken", hexText(deviceToken->bytes())}});
}

void RemoteNotificationsSubscriber::applicationDidFailToRegisterForRemoteNotificationsWithError(
    uikit::UIApplication&, const foundation::NSError& error) {
  AppContext::sendEventToLiveContexts(
      NotificationsPushTokenModule::kName, NotificationsPushTokenModule::kTokenErrorEvent,
      {{"domain", error.domain}, {"code", error.code}, {"message", error.localizedDescription}});
}

void RemoteNotificationsSubscriber::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    uikit::UIApplication&, uikit::NSDictionaryRef,
    std::function<void(uikit::UIBackgroundFetchResult)>) {}

}  // namespace modules

NS_REGISTER_CLASS(modules::RemoteNotificationsSubscriber)
