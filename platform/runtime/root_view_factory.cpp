#include "runtime/root_view_factory.h"

namespace runtime {

RootViewFactory::RootViewFactory(BundleLocationProvider bundleLocationProvider,
                                 LoadSourceCallback loadSource, RuntimeMode mode)
    : bundleLocationProvider_(std::move(bundleLocationProvider)),
      loadSource_(std::move(loadSource)),
      mode_(mode) {}

foundation::NSURLRef RootViewFactory::bundleLocation() const {
  return bundleLocationProvider_ ? bundleLocationProvider_() : nullptr;
}

std::shared_ptr<RuntimeRootView> RootViewFactory::viewWithModuleName(
    const std::string& moduleName,
    std::shared_ptr<const foundation::NSDictionary> initialProperties,
    std::shared_ptr<const foundation::NSDictionary> launchOptions) {
  auto rootView = std::make_shared<RuntimeRootView>(moduleName);
  auto runner = std::make_shared<ApplicationRunner>(
      rootView, moduleName, std::move(initialProperties), std::move(launchOptions));
  if (mode_ == RuntimeMode::Default) {
    // The factory owns its runtimes, which end with it.
    auto host = std::make_shared<RuntimeHost>([this] { return bundleLocation(); }, runner);
    hosts_.push_back(host);
    host->start();
  } else {
    auto bridge =
        std::make_shared<Bridge>([this] { return bundleLocation(); }, loadSource_, runner);
    bridges_.push_back(bridge);
    bridge->start();
  }
  return rootView;
}

std::shared_ptr<RuntimeHost> RootViewFactory::runtimeHost() const {
  return hosts_.empty() ? nullptr : hosts_.back();
}

std::shared_ptr<Bridge> RootViewFactory::bridge() const {
  return bridges_.empty() ? nullptr : bridges_.back();
}

}  // namespace runtime
