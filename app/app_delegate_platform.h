// The platform operations the app delegate calls, so it can run against the real
// platform or a recording fake: what the launch creates its collaborators with, and
// the runtime's link handling. The remaining steps are calls on the objects these
// return and on the delegate's base.
#pragma once

#include <memory>

#include "app/runtime_delegate.h"
#include "runtime/ui_runtime_factory.h"
#include "uikit/ui_application_delegate.h"
#include "uikit/ui_user_activity.h"
#include "uikit/ui_view.h"

namespace quillstep {

class AppDelegatePlatform {
 public:
  virtual ~AppDelegatePlatform() = default;

  virtual std::shared_ptr<RuntimeDelegate> createRuntimeDelegate() = 0;
  // The factory keeps only a weak reference to delegate.
  virtual std::shared_ptr<runtime::UIRuntimeFactory> createRuntimeFactory(
      std::shared_ptr<RuntimeDelegate> delegate) = 0;
  virtual std::shared_ptr<runtime::DependencyProvider> createDependencyProvider() = 0;
  // UIScreen mainScreen, then bounds.
  virtual uikit::CGRect mainScreenBounds() = 0;
  // UIWindow initWithFrame:
  virtual std::shared_ptr<uikit::UIWindow> createWindow(uikit::CGRect frame) = 0;
  // Sets up the analytics, crash-reporting and push-messaging platform.
  virtual void configureAnalytics() = 0;

  // The runtime's link handling: reports the URL (of a web-browsing activity only) to
  // the JavaScript side. The options are never null. Never calls or keeps the
  // restoration handler.
  virtual bool linkingOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                     const uikit::NSDictionaryRef& options) = 0;
  virtual bool linkingContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      uikit::UIRestorationHandler restorationHandler) = 0;
};

// The running system's operations.
std::shared_ptr<AppDelegatePlatform> systemAppDelegatePlatform();

}  // namespace quillstep
