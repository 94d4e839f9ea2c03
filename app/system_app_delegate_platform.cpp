/*
 * Implements the app delegate's platform operations on the running system, each a direct call into
 * the runtime, window, analytics or linking layer. systemAppDelegatePlatform hands out a new
 * instance on every call.
 */
#include "analytics/analytics_app.h"
#include "app/app_delegate_platform.h"
#include "dispatch/main_queue.h"
#include "runtime/generated_dependency_provider.h"
#include "runtime/linking_manager.h"

namespace quillstep {
namespace {

class SystemAppDelegatePlatform final : public AppDelegatePlatform {
 public:
  std::shared_ptr<RuntimeDelegate> createRuntimeDelegate() override {
    return std::make_shared<RuntimeDelegate>();
  }
  std::shared_ptr<runtime::UIRuntimeFactory> createRuntimeFactory(
      std::shared_ptr<RuntimeDelegate> delegate) override {
    // The factory runs on the main queue; it receives the delegate but keeps only a weak
    // reference, so the app delegate's field is what keeps the delegate alive.
    return std::make_shared<runtime::UIRuntimeFactory>(delegate, dispatch::MainQueue::main());
  }
  std::shared_ptr<runtime::DependencyProvider> createDependencyProvider() override {
    return std::make_shared<runtime::GeneratedDependencyProvider>();
  }
  uikit::CGRect mainScreenBounds() override { return uikit::UIScreen::mainScreen()->bounds(); }
  std::shared_ptr<uikit::UIWindow> createWindow(uikit::CGRect frame) override {
    return std::make_shared<uikit::UIWindow>(frame);
  }
  void configureAnalytics() override { analytics::AnalyticsApp::configure(); }
  bool linkingOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                             const uikit::NSDictionaryRef& options) override {
    // Dereferences options unchecked, relying on the contract that they are never null; the
    // linking manager receives only the entries.
    return runtime::LinkingManager::applicationOpenURLOptions(application, std::move(url),
                                                              options->entries());
  }
  bool linkingContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
      uikit::UIRestorationHandler restorationHandler) override {
    return runtime::LinkingManager::applicationContinueUserActivityRestorationHandler(
        application, std::move(userActivity), std::move(restorationHandler));
  }
};

}  // namespace

std::shared_ptr<AppDelegatePlatform> systemAppDelegatePlatform() {
  // A fresh object per call, unlike the bundle choice's single process-wide system platform.
  return std::make_shared<SystemAppDelegatePlatform>();
}

}  // namespace quillstep
