// The base class of the app's delegate. It keeps the UI-runtime factory and passes the
// system's application-delegate calls on to the registered subscribers
// (uikit::SubscriberRegistry::shared()), in registration order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app_delegate_dispatch.h"
#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "uikit/ui_application_delegate.h"
#include "uikit/ui_responder.h"
#include "uikit/ui_user_activity.h"
#include "uikit/ui_view.h"

namespace runtime {
class UIRuntimeFactory;
}

namespace modules {

class AppDelegateBase : public uikit::UIResponder, public uikit::UIApplicationDelegate {
 public:
  // Every application-delegate call; customizeRootView is a subscriber's hook only.
  bool respondsToSelector(uikit::Selector selector) const override;

  // The factory that builds and rebuilds the UI runtime's root view.
  std::shared_ptr<runtime::UIRuntimeFactory> uiRuntimeFactory() const { return uiRuntimeFactory_; }
  // Keeps factory, releasing the one held before.
  virtual void setUIRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory);

  // The app's main window; none here, the app's delegate has it.
  virtual std::shared_ptr<uikit::UIWindow> window() const;

  // Passes the launch to every subscriber that implements it, with the same application
  // and launch options (null stays null); ignores their answers and answers true.
  bool applicationDidFinishLaunchingWithOptions(uikit::UIApplication& application,
                                                uikit::NSDictionaryRef launchOptions) override;

  // The system's calls for the two navigation events go straight to the subscriber
  // dispatch: they never reach the overridable forms below, so an app's delegate that
  // overrides those answers the system's calls itself.
  // Null options are passed on as an empty dictionary.
  bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override;
  // The system's handler is called with an NSArray of the joined objects, or with none.
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      uikit::UIRestorationHandler restorationHandler) override;

  // The same two events in the host's form, for an app's delegate to override; here they
  // go to the subscriber dispatch.
  virtual bool applicationOpenURLOptions(uikit::UIApplication& application,
                                         foundation::NSURLRef url,
                                         const foundation::NSDictionary::Storage& options);
  virtual bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      RestorationHandler restorationHandler);

  // The subscriber dispatch of the two events (see app_delegate_dispatch.h), over the
  // registered subscribers.
  bool dispatchOpenURL(uikit::UIApplication& application, const foundation::NSURLRef& url,
                       const foundation::NSDictionary::Storage& options);
  bool dispatchContinueUserActivity(uikit::UIApplication& application,
                                    std::shared_ptr<const uikit::NSUserActivity> userActivity,
                                    RestorationHandler hostHandler);

  // The remaining calls go to every subscriber that implements them, in order.
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      uikit::UIApplication& application, const std::string& identifier,
      std::function<void()> completionHandler) override;
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      uikit::UIApplication& application,
      std::shared_ptr<const foundation::NSData> deviceToken) override;
  void applicationDidFailToRegisterForRemoteNotificationsWithError(
      uikit::UIApplication& application, const foundation::NSError& error) override;
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      uikit::UIApplication& application, uikit::NSDictionaryRef userInfo,
      std::function<void(uikit::UIBackgroundFetchResult)> completionHandler) override;

 private:
  std::shared_ptr<runtime::UIRuntimeFactory> uiRuntimeFactory_;
};

}  // namespace modules
