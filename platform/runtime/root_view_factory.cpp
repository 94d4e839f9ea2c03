/*
 * Creates a root view for a module name and starts a runtime behind it: a RuntimeHost in the
 * default mode, otherwise a Bridge that also gets the source-loading callback. Each call appends a
 * new runtime and none is removed. Reload and the accessors act on the most recently created one.
 */
#include "runtime/root_view_factory.h"

namespace runtime {

RootViewFactory::RootViewFactory(BundleLocationProvider bundleLocationProvider,
                                 LoadSourceCallback loadSource, RuntimeMode mode,
                                 dispatch::TaskRunner& mainQueue)
    : bundleLocationProvider_(std::move(bundleLocationProvider)),
      loadSource_(std::move(loadSource)),
      mode_(mode),
      mainQueue_(mainQueue) {}

foundation::NSURLRef RootViewFactory::bundleLocation() const {
  // Without a provider there is no bundle location, and null is returned.
  return bundleLocationProvider_ ? bundleLocationProvider_() : nullptr;
}

std::shared_ptr<RuntimeRootView> RootViewFactory::viewWithModuleName(
    const std::string& moduleName,
    const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
    const std::shared_ptr<const foundation::NSDictionary>& launchOptions) {
  auto rootView = std::make_shared<RuntimeRootView>(moduleName);
  auto runner = std::make_shared<ApplicationRunner>(mainQueue_, rootView, moduleName,
                                                    initialProperties, launchOptions);
  // The runtimes get the provider itself, not this factory: a bridge is shared and may
  // outlive it.
  if (mode_ == RuntimeMode::Default) {
    hosts_.push_back(std::make_unique<RuntimeHost>(bundleLocationProvider_, std::move(runner)));
    hosts_.back()->start();
  } else {
    bridges_.push_back(
        std::make_shared<Bridge>(bundleLocationProvider_, loadSource_, std::move(runner)));
    bridges_.back()->start();
  }
  return rootView;
}

bool RootViewFactory::reload() {
  // Only one kind of runtime is ever created, because the mode is fixed at construction. False
  // means no view has been made yet.
  if (auto* host = runtimeHost()) {
    host->reload();
    return true;
  }
  if (auto latest = bridge()) {
    latest->reload();
    return true;
  }
  return false;
}

RuntimeHost* RootViewFactory::runtimeHost() const {
  return hosts_.empty() ? nullptr : hosts_.back().get();
}

std::shared_ptr<Bridge> RootViewFactory::bridge() const {
  return bridges_.empty() ? nullptr : bridges_.back();
}

}  // namespace runtime
