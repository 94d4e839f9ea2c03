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
#include "restoration_handler.h"
#include "runtime/ui_runtime_factory_owner.h"
#include "uikit/ui_application_delegate.h"
#include "uikit/ui_responder.h"
#include "uikit/ui_user_activity.h"
#include "uikit/ui_view.h"

namespace modules {

class AppDelegateBase : public uikit::UIResponder,
                        public uikit::UIApplicationDelegate,
                        public runtime::UIRuntimeFactoryOwner {
 public:
  // Every application-delegate call; customizeRootView is a subscriber's hook only.
  bool respondsToSelector(uikit::Selector selector) const override;

  // The factory that builds and rebuilds the UI runtime's root view.
  std::shared_ptr<runtime::UIRuntimeFactory> uiRuntimeFactory() const override {
    return uiRuntimeFactory_;
  }
  // Keeps factory, releasing the one held before.
  virtual void setUIRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory);

  // The app's main window; none here, the app's delegate has it.
  virtual std::shared_ptr<uikit::UIWindow> window() const;

  // Passes the launch to every subscriber that implements it, with the same application
  // and launch options (null stays null); ignores their answers and answers true.
  bool applicationDidFinishLaunchingWithOptions(uikit::UIApplication& application,
                                                uikit::NSDictionaryRef launchOptions) override;

  // The system's calls for the two navigation events convert the system's values to the
  // host's form (null options become an empty dictionary; the handler becomes
  // hostRestorationHandler's form) and go straight to the subscriber dispatch. They
  // never reach the host's forms below, so an app's delegate that overrides those
  // answers the system's calls itself.
  bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override;
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      uikit::UIRestorationHandler restorationHandler) override;

  // The same two events in the host's form, with the values already converted (options
  // never null), for an app's delegate to override; here they go to the subscriber
  // dispatch.
  virtual bool openURLInHostForm(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options);
  virtual bool continueUserActivityInHostForm(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      RestorationHandler restorationHandler);

  // The subscriber dispatch of the two events (see app_delegate_dispatch.h), over the
  // registered subscribers.
  bool dispatchOpenURL(uikit::UIApplication& application, const foundation::NSURLRef& url,
                       const uikit::NSDictionaryRef& options);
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

 protected:
  // The system's options in the host's form: the same dictionary, or an empty one for none.
  static uikit::NSDictionaryRef hostOpenURLOptions(uikit::NSDictionaryRef options);

 private:
  std::shared_ptr<runtime::UIRuntimeFactory> uiRuntimeFactory_;
};

}  // namespace modules
