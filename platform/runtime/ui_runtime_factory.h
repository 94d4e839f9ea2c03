// The UI-runtime factory: created with the app's runtime-factory delegate, it starts
// the UI runtime in a window. It holds the delegate only weakly: the app keeps it.
#pragma once

#include <memory>
#include <string>

#include "dispatch/task_runner.h"
#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "runtime/root_view_factory.h"
#include "runtime/runtime_factory_delegate_base.h"
#include "runtime/runtime_mode.h"
#include "uikit/ui_view.h"

namespace runtime {

class UIRuntimeFactory {
 public:
  // A delegate that is not a RuntimeFactoryDelegateBase is a fatal error: it is logged
  // and the process aborts. The mode comes from the main bundle unless given. The runtime
  // runs its tasks on mainQueue, which must outlive the factory.
  UIRuntimeFactory(const std::shared_ptr<foundation::NSObject>& delegate,
                   dispatch::TaskRunner& mainQueue);
  UIRuntimeFactory(const std::shared_ptr<foundation::NSObject>& delegate, RuntimeMode mode,
                   dispatch::TaskRunner& mainQueue);
  virtual ~UIRuntimeFactory() = default;
  UIRuntimeFactory(const UIRuntimeFactory&) = delete;
  UIRuntimeFactory& operator=(const UIRuntimeFactory&) = delete;

  // The delegate, while it exists.
  std::shared_ptr<RuntimeFactoryDelegateBase> delegate() const { return delegate_.lock(); }
  // The delegate's bundleLocation; null when the delegate is gone.
  foundation::NSURLRef bundleLocation() const;

  // Builds the root view for the module (with the launch options, no initial
  // properties), which starts its runtime; puts it in the delegate's root view
  // controller, installs that in the window, lets the delegate customise the root
  // view and makes the window key and visible. Main thread.
  virtual void startWithModuleName(const std::string& moduleName,
                                   const std::shared_ptr<uikit::UIWindow>& window,
                                   std::shared_ptr<const foundation::NSDictionary> launchOptions);

  // Loads the JavaScript bundle of the most recent root view again (see
  // RootViewFactory::reload). False when no root view was made yet. Main thread.
  virtual bool reload();

  RootViewFactory& rootViewFactory() const { return *rootViewFactory_; }

 private:
  std::weak_ptr<RuntimeFactoryDelegateBase> delegate_;
  std::unique_ptr<RootViewFactory> rootViewFactory_;
};

}  // namespace runtime
