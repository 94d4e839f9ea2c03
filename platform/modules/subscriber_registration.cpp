/*
 * Turns a provider's two class lists into live objects: subscriber classes become registry entries
 * after a forwarding subscriber, and handler classes become handlers that only the forwarding
 * subscriber holds.
 */
#include "modules/subscriber_registration.h"

#include <algorithm>

#include "foundation/ns_log.h"

namespace modules {

int delegateHandlerPriority(const std::string&) { return 0; }

std::shared_ptr<AppDelegateForwardingSubscriber> registerSubscribersAndHandlers(
    const ModulesProvider& provider, uikit::SubscriberRegistry& registry) {
  auto forwarding = std::make_shared<AppDelegateForwardingSubscriber>();
  registry.registerSubscriber(forwarding);

  for (const auto& cls : provider.appDelegateSubscriberClassList()) {
    // cls.create() gives a base object; the dynamic cast answers null for a class of another kind.
    auto subscriber = std::dynamic_pointer_cast<uikit::ApplicationDelegateSubscriber>(cls.create());
    if (!subscriber) {
      foundation::NSLog("The class %@ is not an application-delegate subscriber; skipped",
                        cls.name);
      continue;
    }
    registry.registerSubscriber(std::move(subscriber));
  }

  auto handlers = provider.delegateHandlerList();
  // stable_sort keeps provider order among equal priorities; with every priority 0 the order is
  // unchanged.
  std::stable_sort(handlers.begin(), handlers.end(), [](const auto& a, const auto& b) {
    return delegateHandlerPriority(a.first) > delegateHandlerPriority(b.first);
  });
  for (const auto& [packageName, cls] : handlers) forwarding->addDelegateHandler(cls.create());
  return forwarding;
}

}  // namespace modules
