/*
 * Keeps the process's application-delegate subscribers behind a mutex. Registration appends,
 * readers get copies, and the default customizeRootView does nothing.
 */
#include "app_delegate_subscriber.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/ns_class.h"
#include "foundation/ns_log.h"

namespace uikit {

void ApplicationDelegateSubscriber::customizeRootView(const std::shared_ptr<UIView>&) {}

SubscriberRegistry& SubscriberRegistry::shared() {
  // The registry is allocated once and never deleted, so it stays usable while the process exits.
  static auto* registry = new SubscriberRegistry();
  return *registry;
}

void SubscriberRegistry::registerSubscriber(
    std::shared_ptr<ApplicationDelegateSubscriber> subscriber) {
  std::lock_guard lock(mutex_);
  // Duplicates are detected by pointer equality, so two distinct objects of the same class may
  // both register.
  if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) != subscribers_.end()) {
    foundation::NSLog("Fatal error: the subscriber %@ is already registered",
                      foundation::NSStringFromClass(typeid(*subscriber)));
    std::abort();
  }
  subscribers_.push_back(std::move(subscriber));
}

std::vector<std::shared_ptr<ApplicationDelegateSubscriber>> SubscriberRegistry::subscribers()
    const {
  std::lock_guard lock(mutex_);
  return subscribers_;
}

void SubscriberRegistry::removeAllSubscribers() {
  std::lock_guard lock(mutex_);
  subscribers_.clear();
}

}  // namespace uikit
