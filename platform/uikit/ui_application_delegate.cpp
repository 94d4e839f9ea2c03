#include "ui_application_delegate.h"

namespace uikit {

// The defaults answer as an object that does not implement the call would be
// treated: no, and nothing done. Callers check respondsToSelector first.
bool UIApplicationDelegate::applicationDidFinishLaunchingWithOptions(UIApplication&,
                                                                     NSDictionaryRef) {
  return false;
}
bool UIApplicationDelegate::applicationOpenURLOptions(UIApplication&, foundation::NSURLRef,
                                                      NSDictionaryRef) {
  return false;
}
bool UIApplicationDelegate::applicationContinueUserActivityRestorationHandler(
    UIApplication&, std::shared_ptr<const NSUserActivity>, UIRestorationHandler) {
  return false;
}
void UIApplicationDelegate::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
    UIApplication&, const std::string&, std::function<void()>) {}
void UIApplicationDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication&, std::shared_ptr<const foundation::NSData>) {}
void UIApplicationDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(
    UIApplication&, const foundation::NSError&) {}
void UIApplicationDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    UIApplication&, NSDictionaryRef, std::function<void(UIBackgroundFetchResult)>) {}

}  // namespace uikit
