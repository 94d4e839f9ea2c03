/*
 * Wires the app's delegate into a RootViewFactory and starts a root view in a window. The delegate
 * is type-checked once, in the constructor, and then held weakly. Each callback and accessor locks
 * it per call and answers null once it is gone.
 */
#include "runtime/ui_runtime_factory.h"

#include <cstdlib>

#include "foundation/ns_class.h"
#include "foundation/ns_log.h"

namespace runtime {
namespace {

std::shared_ptr<RuntimeFactoryDelegateBase> requireDelegateBase(
    const std::shared_ptr<foundation::NSObject>& delegate) {
  // A null delegate also fails the cast, so it aborts too and is logged as "null".
  auto base = std::dynamic_pointer_cast<RuntimeFactoryDelegateBase>(delegate);
  if (!base) {
    foundation::NSLog(
        "Fatal error: the UI-runtime factory's delegate must be a RuntimeFactoryDelegateBase, "
        "not %@",
        delegate ? foundation::NSStringFromClass(typeid(*delegate)) : std::string("null"));
    std::abort();
  }
  return base;
}

}  // namespace

UIRuntimeFactory::UIRuntimeFactory(const std::shared_ptr<foundation::NSObject>& delegate,
                                   dispatch::TaskRunner& mainQueue)
    : UIRuntimeFactory(delegate, runtimeModeOfMainBundle(), mainQueue) {}

UIRuntimeFactory::UIRuntimeFactory(const std::shared_ptr<foundation::NSObject>& delegate,
                                   RuntimeMode mode, dispatch::TaskRunner& mainQueue)
    : delegate_(requireDelegateBase(delegate)) {
  rootViewFactory_ = std::make_unique<RootViewFactory>(
      [weak = delegate_]() -> foundation::NSURLRef {
        auto delegate = weak.lock();
        return delegate ? delegate->bundleLocation() : nullptr;
      },
      [weak = delegate_](
          const std::shared_ptr<const RuntimeInstance>& instance) -> foundation::NSURLRef {
        auto delegate = weak.lock();
        return delegate ? delegate->loadSourceForInstance(instance) : nullptr;
      },
      mode, mainQueue);
}

foundation::NSURLRef UIRuntimeFactory::bundleLocation() const {
  auto delegate = delegate_.lock();
  return delegate ? delegate->bundleLocation() : nullptr;
}

bool UIRuntimeFactory::reload() { return rootViewFactory_->reload(); }

void UIRuntimeFactory::startWithModuleName(
    const std::string& moduleName, const std::shared_ptr<uikit::UIWindow>& window,
    std::shared_ptr<const foundation::NSDictionary> launchOptions) {
  // The runtime starts here, before the view has a controller or a window.
  auto rootView = rootViewFactory_->viewWithModuleName(moduleName, nullptr, launchOptions);
  auto delegate = delegate_.lock();
  auto controller = delegate ? delegate->rootViewController() : nullptr;
  // When the delegate is gone or answers null, a plain controller is used, so the view always gets
  // one.
  if (!controller) controller = std::make_shared<uikit::UIViewController>();
  controller->setView(rootView);
  if (window) window->setRootViewController(controller);
  // Customisation runs after the controller is installed in the window and before the window is
  // shown.
  if (delegate) delegate->customizeRootView(rootView);
  if (window) window->makeKeyAndVisible();
}

}  // namespace runtime
