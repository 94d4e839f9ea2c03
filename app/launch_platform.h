// The platform operations the launch creates its collaborators with, so the launch
// can run against the real platform or a recording fake. The remaining launch
// steps are calls on the objects these return and on the delegate's base.
#pragma once

#include <memory>

#include "app/runtime_delegate.h"
#include "runtime/ui_runtime_factory.h"
#include "uikit/ui_view.h"

namespace quillstep {

class LaunchPlatform {
 public:
  virtual ~LaunchPlatform() = default;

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
};

// The running system's launch operations.
std::shared_ptr<LaunchPlatform> systemLaunchPlatform();

}  // namespace quillstep
