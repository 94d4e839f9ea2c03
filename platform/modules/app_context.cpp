/*
 * Implements app contexts and a process-wide list of the live ones. The list holds weak
 * references, so it never keeps a context alive. create adds to the list, and liveContexts and
 * sendEventToLiveContexts read it, each under the list's own mutex.
 */
#include "modules/app_context.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace modules {
namespace {

struct LiveContexts {
  std::mutex mutex;
  std::vector<std::weak_ptr<AppContext>> contexts;
};

LiveContexts& liveContextList() {
  // Allocated once and never destroyed, so the list stays usable while the process exits.
  static auto* instance = new LiveContexts();
  return *instance;
}

}  // namespace

std::shared_ptr<AppContext> AppContext::create(CodeSignEntitlements entitlements,
                                               runtime::NativeModuleHost* host) {
  std::shared_ptr<AppContext> context(new AppContext(std::move(entitlements), host));
  auto& live = liveContextList();
  std::lock_guard lock(live.mutex);
  // Expired entries are dropped each time a context is created, which keeps dead ones from piling
  // up.
  std::erase_if(live.contexts, [](const auto& weak) { return weak.expired(); });
  live.contexts.push_back(context);
  return context;
}

void AppContext::addModule(std::shared_ptr<Module> module) {
  std::lock_guard lock(mutex_);
  modules_.push_back(std::move(module));
}

std::vector<std::shared_ptr<Module>> AppContext::modules() const {
  std::lock_guard lock(mutex_);
  return modules_;
}

std::vector<std::shared_ptr<AppContext>> AppContext::liveContexts() {
  auto& live = liveContextList();
  std::lock_guard lock(live.mutex);
  std::vector<std::shared_ptr<AppContext>> contexts;
  for (const auto& weak : live.contexts) {
    if (auto context = weak.lock()) contexts.push_back(std::move(context));
  }
  return contexts;
}

void AppContext::sendEventToLiveContexts(const std::string& moduleName,
                                         const std::string& eventName,
                                         const runtime::JSONValue& body) {
  // The snapshot is taken and the list's lock released before any event is sent. Contexts without
  // a host are skipped.
  for (const auto& context : liveContexts()) {
    if (context->host()) context->host()->sendEvent(moduleName, eventName, body);
  }
}

}  // namespace modules
