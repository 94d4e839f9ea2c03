/*
 * Keeps the delegate handlers under a mutex. delegateHandlers returns a copy, so callers can
 * iterate it without holding the lock.
 */
#include "modules/app_delegate_forwarding_subscriber.h"

namespace modules {

void AppDelegateForwardingSubscriber::addDelegateHandler(
    std::shared_ptr<foundation::NSObject> handler) {
  std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

std::vector<std::shared_ptr<foundation::NSObject>>
AppDelegateForwardingSubscriber::delegateHandlers() const {
  std::lock_guard lock(mutex_);
  return handlers_;
}

}  // namespace modules
