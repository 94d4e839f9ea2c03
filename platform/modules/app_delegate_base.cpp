/*
 * Implements the application-delegate base by passing each system call to the subscribers in the
 * shared registry, first asking each whether it implements the call. The launch,
 * background-session and remote-notification calls go through forEachResponding, which ignores any
 * answers. The two navigation calls convert their values to the host's form and hand them to the
 * free dispatch functions, which join the answers and completions. The registry's list is fetched
 * afresh for every call, so a subscriber registered later takes part only in later calls.
 */
#include "app_delegate_base.h"

#include <utility>

#include "uikit/app_delegate_subscriber.h"

namespace modules {

using uikit::Selector;

namespace {

// Fetched by value on each call, so the loops below walk a list that later registrations do not
// change.
Subscribers registeredSubscribers() { return uikit::SubscriberRegistry::shared().subscribers(); }

// Calls call(subscriber) on every registered subscriber that implements selector.
template <typename Call>
void forEachResponding(Selector selector, Call call) {
  for (const auto& subscriber : registeredSubscribers()) {
    if (subscriber->respondsToSelector(selector)) call(*subscriber);
  }
}

}  // namespace

bool AppDelegateBase::respondsToSelector(Selector selector) const {
  // Only customizeRootView is refused, so the system sees every delegate call as implemented, even
  // when no subscriber handles it.
  return selector != Selector::customizeRootView;
}

void AppDelegateBase::setUIRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory) {
  uiRuntimeFactory_ = std::move(factory);
}

std::shared_ptr<uikit::UIWindow> AppDelegateBase::window() const { return nullptr; }

bool AppDelegateBase::applicationDidFinishLaunchingWithOptions(
    uikit::UIApplication& application, uikit::NSDictionaryRef launchOptions) {
  forEachResponding(Selector::applicationDidFinishLaunchingWithOptions, [&](auto& subscriber) {
    subscriber.applicationDidFinishLaunchingWithOptions(application, launchOptions);
  });
  // Always true, whatever the subscribers answer and whether or not any of them responded.
  return true;
}

bool AppDelegateBase::applicationOpenURLOptions(uikit::UIApplication& application,
                                                foundation::NSURLRef url,
                                                uikit::NSDictionaryRef options) {
  // Goes to dispatchOpenURL, not openURLInHostForm, so an override of the host form never sees the
  // system's call. Null options arrive as an empty dictionary.
  return dispatchOpenURL(application, url, hostOpenURLOptions(std::move(options)));
}

bool AppDelegateBase::applicationContinueUserActivityRestorationHandler(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
    uikit::UIRestorationHandler restorationHandler) {
  return dispatchContinueUserActivity(application, std::move(userActivity),
                                      hostRestorationHandler(std::move(restorationHandler)));
}

bool AppDelegateBase::openURLInHostForm(uikit::UIApplication& application, foundation::NSURLRef url,
                                        uikit::NSDictionaryRef options) {
  // options passes through unchanged; unlike the system path, nothing here replaces a null.
  return dispatchOpenURL(application, url, options);
}

bool AppDelegateBase::continueUserActivityInHostForm(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
    RestorationHandler restorationHandler) {
  return dispatchContinueUserActivity(application, std::move(userActivity),
                                      std::move(restorationHandler));
}

uikit::NSDictionaryRef AppDelegateBase::hostOpenURLOptions(uikit::NSDictionaryRef options) {
  // Null options become a new empty dictionary; present options are moved through as the same
  // object.
  return options ? std::move(options) : std::make_shared<const foundation::NSDictionary>();
}

bool AppDelegateBase::dispatchOpenURL(uikit::UIApplication& application,
                                      const foundation::NSURLRef& url,
                                      const uikit::NSDictionaryRef& options) {
  // Qualified with modules:: to reach the free function over the registry's subscribers.
  // Unqualified, the name would find this member itself.
  return modules::dispatchOpenURL(registeredSubscribers(), application, url, options);
}

bool AppDelegateBase::dispatchContinueUserActivity(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
    RestorationHandler hostHandler) {
  return modules::dispatchContinueUserActivity(registeredSubscribers(), application, userActivity,
                                               std::move(hostHandler));
}

void AppDelegateBase::applicationHandleEventsForBackgroundURLSessionCompletionHandler(
    uikit::UIApplication& application, const std::string& identifier,
    std::function<void()> completionHandler) {
  forEachResponding(Selector::applicationHandleEventsForBackgroundURLSessionCompletionHandler,
                    [&](auto& subscriber) {
                      // Each responding subscriber gets the same completionHandler. The base
                      // neither calls it nor counts its calls, unlike the joined completions for
                      // continuing user activities.
                      subscriber.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
                          application, identifier, completionHandler);
                    });
}

void AppDelegateBase::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    uikit::UIApplication& application, std::shared_ptr<const foundation::NSData> deviceToken) {
  forEachResponding(Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken,
                    [&](auto& subscriber) {
                      subscriber.applicationDidRegisterForRemoteNotificationsWithDeviceToken(
                          application, deviceToken);
                    });
}

void AppDelegateBase::applicationDidFailToRegisterForRemoteNotificationsWithError(
    uikit::UIApplication& application, const foundation::NSError& error) {
  forEachResponding(
      Selector::applicationDidFailToRegisterForRemoteNotificationsWithError, [&](auto& subscriber) {
        subscriber.applicationDidFailToRegisterForRemoteNotificationsWithError(application, error);
      });
}

void AppDelegateBase::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    uikit::UIApplication& application, uikit::NSDictionaryRef userInfo,
    std::function<void(uikit::UIBackgroundFetchResult)> completionHandler) {
  forEachResponding(Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler,
                    [&](auto& subscriber) {
                      subscriber.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
                          application, userInfo, completionHandler);
                    });
}

}  // namespace modules
