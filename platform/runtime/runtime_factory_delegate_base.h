// The base class of the UI-runtime factory's delegate. It answers everything the
// runtime asks of its delegate except where the bundle is: its two bundle-location
// operations raise, and an app's delegate overrides them.
#pragma once

#include <memory>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace uikit {
class UIView;
class UIViewController;
}  // namespace uikit

namespace runtime {

// The list of native packages installed in the app, generated from them at build time.
class DependencyProvider {
 public:
  virtual ~DependencyProvider() = default;
};

// One of the UI runtime's objects that may carry a bundle location of its own
// (in bridge mode: the bridge).
class RuntimeInstance {
 public:
  virtual ~RuntimeInstance() = default;
  foundation::NSURLRef bundleLocation() const { return bundleLocation_; }
  void setBundleLocation(foundation::NSURLRef location) { bundleLocation_ = std::move(location); }

 private:
  foundation::NSURLRef bundleLocation_;
};

class RuntimeFactoryDelegateBase : public foundation::NSObject {
 public:
  virtual ~RuntimeFactoryDelegateBase() = default;

  // Both raise NSException: the name says the operation is not implemented, the
  // reason that subclasses must implement it.
  virtual foundation::NSURLRef bundleLocationForInstance(
      const std::shared_ptr<const RuntimeInstance>& instance);
  virtual foundation::NSURLRef bundleLocation();

  std::shared_ptr<DependencyProvider> dependencyProvider() const { return dependencyProvider_; }
  virtual void setDependencyProvider(std::shared_ptr<DependencyProvider> provider) {
    dependencyProvider_ = std::move(provider);
  }

  // Bridge mode's load-source operation: the location to load the instance's
  // JavaScript from, through bundleLocationForInstance.
  virtual foundation::NSURLRef loadSourceForInstance(
      const std::shared_ptr<const RuntimeInstance>& instance);

  // The controller whose view becomes the root view. Without delegate handlers to
  // offer one (this platform has none), a plain UIViewController.
  virtual std::shared_ptr<uikit::UIViewController> rootViewController();

  // Hands the root view to every registered application-delegate subscriber that
  // implements customizeRootView, in registration order.
  virtual void customizeRootView(const std::shared_ptr<uikit::UIView>& rootView);

 private:
  std::shared_ptr<DependencyProvider> dependencyProvider_;
};

}  // namespace runtime
