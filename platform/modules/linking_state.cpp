/*
 * Process-wide holder of the latest opened URL that also broadcasts each new URL to live contexts.
 */
#include "modules/linking_state.h"

#include <nlohmann/json.hpp>

#include "modules/app_context.h"

namespace modules {

LinkingState& LinkingState::shared() {
  static auto* instance = new LinkingState();
  return *instance;
}

void LinkingState::receiveURL(const foundation::NSURLRef& url) {
  // Null URLs are dropped without touching latest_ or sending an event.
  if (!url) return;
  {
    std::lock_guard lock(mutex_);
    latest_ = url;
  }
  // Sent after the lock is released.
  AppContext::sendEventToLiveContexts(kLinkingModuleName, kLinkingURLReceivedEvent,
                                      {{"url", url->absoluteString()}});
}

foundation::NSURLRef LinkingState::latestURL() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

}  // namespace modules
