// The application delegate: builds the runtime side of the host when launching has
// finished, opens the main window, starts the UI runtime in it with the module
// "main", and passes opened URLs and user activities on.
#pragma once

#include <memory>

#include "app/app_delegate_platform.h"
#include "app/runtime_delegate.h"
#include "modules/app_delegate_base.h"
#include "runtime/ui_runtime_factory.h"
#include "uikit/ui_view.h"

namespace quillstep {

class AppDelegate : public modules::AppDelegateBase {
 public:
  // The plain initialiser, used by the application loop: the running system's platform.
  AppDelegate();
  explicit AppDelegate(std::shared_ptr<AppDelegatePlatform> platform);

  std::shared_ptr<uikit::UIWindow> window() const override { return window_; }
  virtual void setWindow(std::shared_ptr<uikit::UIWindow> window) { window_ = std::move(window); }

  // Always answers true.
  bool applicationDidFinishLaunchingWithOptions(uikit::UIApplication& application,
                                                uikit::NSDictionaryRef launchOptions) override;

  // Opened URLs: the subscribers first; the runtime's link handling only when none
  // of them took the URL. The system's form takes absent options as empty.
  bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override;
  bool openURLInHostForm(uikit::UIApplication& application, foundation::NSURLRef url,
                         uikit::NSDictionaryRef options) override;

  // User activities: the runtime's link handling, then the subscribers, always both;
  // yes when either says yes. The restoration handler is only passed on.
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      uikit::UIRestorationHandler restorationHandler) override;
  bool continueUserActivityInHostForm(uikit::UIApplication& application,
                                      std::shared_ptr<const uikit::NSUserActivity> userActivity,
                                      modules::RestorationHandler restorationHandler) override;

 protected:
  // Private to the host: they only keep the two objects alive for the process.
  std::shared_ptr<RuntimeDelegate> runtimeDelegate() const { return runtimeDelegate_; }
  virtual void setRuntimeDelegate(std::shared_ptr<RuntimeDelegate> delegate) {
    runtimeDelegate_ = std::move(delegate);
  }
  std::shared_ptr<runtime::UIRuntimeFactory> runtimeFactory() const { return runtimeFactory_; }
  virtual void setRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory) {
    runtimeFactory_ = std::move(factory);
  }

 private:
  std::shared_ptr<AppDelegatePlatform> platform_;
  std::shared_ptr<uikit::UIWindow> window_;
  std::shared_ptr<RuntimeDelegate> runtimeDelegate_;
  std::shared_ptr<runtime::UIRuntimeFactory> runtimeFactory_;
};

}  // namespace quillstep
