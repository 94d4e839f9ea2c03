// Passes the outcome of the registration for remote notifications (the device token,
// or the error) to the notification modules, as events of the push-token module.
#pragma once

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class RemoteNotificationsSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  bool respondsToSelector(uikit::Selector selector) const override;
  // Event kDevicePushTokenEvent, body {"devicePushToken": "<hex>"}.
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      uikit::UIApplication& application,
      std::shared_ptr<const foundation::NSData> deviceToken) override;
  // Event kDevicePushTokenErrorEvent, body {"domain", "code", "message"}.
  void applicationDidFailToRegisterForRemoteNotificationsWithError(
      uikit::UIApplication& application, const foundation::NSError& error) override;
  // Implemented, and does nothing: incoming notifications are not handled here.
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      uikit::UIApplication& application, uikit::NSDictionaryRef userInfo,
      std::function<void(uikit::UIBackgroundFetchResult)> completionHandler) override;
};

}  // namespace modules
