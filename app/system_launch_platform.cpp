/*
 * Supplies the launch's concrete pieces through LaunchPlatform overrides: a default runtime
 * delegate, a UI runtime factory built around the delegate it is handed, a generated dependency
 * provider, the main screen's bounds, a window of the given frame, and analytics configured from
 * the main bundle. Each factory call makes a new shared object, and systemLaunchPlatform returns a
 * fresh platform on every call.
 */
#include "analytics/analytics_app.h"
#include "app/launch_platform.h"
#include "runtime/generated_dependency_provider.h"

namespace quillstep {
namespace {

class SystemLaunchPlatform final : public LaunchPlatform {
 public:
  std::shared_ptr<RuntimeDelegate> createRuntimeDelegate() override {
    return std::make_shared<RuntimeDelegate>();
  }
  std::shared_ptr<runtime::UIRuntimeFactory> createRuntimeFactory(
      std::shared_ptr<RuntimeDelegate> delegate) override {
    return std::make_shared<runtime::UIRuntimeFactory>(std::move(delegate));
  }
  std::shared_ptr<runtime::DependencyProvider> createDependencyProvider() override {
    return std::make_shared<runtime::GeneratedDependencyProvider>();
  }
  uikit::CGRect mainScreenBounds() override { return uikit::UIScreen::mainScreen()->bounds(); }
  std::shared_ptr<uikit::UIWindow> createWindow(uikit::CGRect frame) override {
    return std::make_shared<uikit::UIWindow>(frame);
  }
  void configureAnalytics() override { analytics::AnalyticsApp::configure(); }
};

}  // namespace

std::shared_ptr<LaunchPlatform> systemLaunchPlatform() {
  return std::make_shared<SystemLaunchPlatform>();
}

}  // namespace quillstep
