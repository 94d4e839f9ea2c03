/*
 * Gives the delegate base its default answers. Both bundle-location calls raise until a subclass
 * overrides them, the bridge's load-source call is routed to bundleLocationForInstance, and
 * root-view customisation is handed to the shared subscriber registry.
 */
#include "runtime_factory_delegate_base.h"

#include "foundation/ns_exception.h"
#include "uikit/app_delegate_subscriber.h"
#include "uikit/ui_view.h"

namespace runtime {

foundation::NSURLRef RuntimeFactoryDelegateBase::bundleLocationForInstance(
    const std::shared_ptr<const RuntimeInstance>&) {
  throw foundation::NSException("bundleLocationForInstance not implemented",
                                "Subclasses must implement bundleLocationForInstance");
}

foundation::NSURLRef RuntimeFactoryDelegateBase::bundleLocation() {
  throw foundation::NSException("bundleLocation not implemented",
                                "Subclasses must implement bundleLocation");
}

foundation::NSURLRef RuntimeFactoryDelegateBase::loadSourceForInstance(
    const std::shared_ptr<const RuntimeInstance>& instance) {
  // This is a virtual call, so a subclass that overrides only bundleLocationForInstance also
  // serves bridge mode.
  return bundleLocationForInstance(instance);
}

std::shared_ptr<uikit::UIViewController> RuntimeFactoryDelegateBase::rootViewController() {
  return std::make_shared<uikit::UIViewController>();
}

void RuntimeFactoryDelegateBase::customizeRootView(const std::shared_ptr<uikit::UIView>& rootView) {
  // subscribers() returns a copy, so a subscriber may register others without disturbing this
  // loop.
  for (const auto& subscriber : uikit::SubscriberRegistry::shared().subscribers()) {
    if (subscriber->respondsToSelector(uikit::Selector::customizeRootView)) {
      subscriber->customizeRootView(rootView);
    }
  }
}

}  // namespace runtime
