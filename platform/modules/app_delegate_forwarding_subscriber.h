// The application-delegate base's own subscriber, registered before every other. It
// passes delegate calls on to the delegate handlers that the module system creates
// from the provider's delegate-handler list. This system lists none, so it serves no
// delegate call.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "foundation/ns_object.h"
#include "uikit/app_delegate_subscriber.h"

namespace modules {

class AppDelegateForwardingSubscriber : public uikit::ApplicationDelegateSubscriber {
 public:
  void addDelegateHandler(std::shared_ptr<foundation::NSObject> handler);
  // The handlers in the order they were added.
  std::vector<std::shared_ptr<foundation::NSObject>> delegateHandlers() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<foundation::NSObject>> handlers_;
};

}  // namespace modules
