// The application object and the application-delegate protocol. Every delegate call
// is optional: an object says which ones it implements with respondsToSelector, and
// callers only call what it implements, as the system does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "ui_responder.h"
#include "ui_user_activity.h"

namespace uikit {

class UIView;
class UIApplicationDelegate;

class UIApplication : public UIResponder {
 public:
  virtual ~UIApplication() = default;

  // The application object that UIApplicationMain runs; outside of it, a plain one kept
  // for the process. Main thread only.
  static UIApplication& sharedApplication();

  // The delegate, while something else keeps it alive (UIApplicationMain does).
  std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate) { delegate_ = delegate; }

 private:
  std::weak_ptr<UIApplicationDelegate> delegate_;
};

// Launch options and URL-open options: text keys to objects of any kind. Null means
// the system passed no dictionary at all.
using NSDictionaryRef = std::shared_ptr<const foundation::NSDictionary>;

inline constexpr const char* UIApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline constexpr const char* UIApplicationOpenURLOptionsSourceApplicationKey =
    "UIApplicationOpenURLOptionsSourceApplicationKey";

// Delegate calls, named by their selectors with every keyword kept.
enum class Selector {
  applicationDidFinishLaunchingWithOptions,
  applicationOpenURLOptions,
  applicationContinueUserActivityRestorationHandler,
  applicationHandleEventsForBackgroundURLSessionCompletionHandler,
  applicationDidRegisterForRemoteNotificationsWithDeviceToken,
  applicationDidFailToRegisterForRemoteNotificationsWithError,
  applicationDidReceiveRemoteNotificationFetchCompletionHandler,
  // Not a system call: a subscriber's hook that receives the UI runtime's root view.
  customizeRootView,
};

enum class UIBackgroundFetchResult { NewData, NoData, Failed };

class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;

  // Whether this object implements the delegate call; only those are ever called.
  virtual bool respondsToSelector(Selector selector) const = 0;

  virtual bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                        NSDictionaryRef launchOptions);
  virtual bool applicationOpenURLOptions(UIApplication& application, foundation::NSURLRef url,
                                         NSDictionaryRef options);
  virtual bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, std::shared_ptr<const NSUserActivity> userActivity,
      UIRestorationHandler restorationHandler);
  virtual void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      UIApplication& application, const std::string& identifier,
      std::function<void()> completionHandler);
  virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      UIApplication& application, std::shared_ptr<const foundation::NSData> deviceToken);
  virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(
      UIApplication& application, const foundation::NSError& error);
  virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      UIApplication& application, NSDictionaryRef userInfo,
      std::function<void(UIBackgroundFetchResult)> completionHandler);
};

}  // namespace uikit
