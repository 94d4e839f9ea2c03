/*
 * Keeps the registered module definitions in a mutex-guarded vector with a change counter. It
 * answers JavaScript calls by looking up a function under the lock and running it outside the
 * lock. It posts events to the main queue for the event sink. Replaced and removed entries are
 * destroyed after the lock is released.
 */
#include "runtime/module_registry.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace runtime {

void ModuleRegistry::registerModule(ModuleDefinition definition, bool protectedFromReplacement) {
  Entry replaced;  // destroyed after the lock is released: it may own module state
  {
    std::lock_guard lock(mutex_);
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.definition.name == definition.name;
    });
    if (existing == entries_.end()) {
      entries_.push_back(Entry{std::move(definition), protectedFromReplacement});
    } else if (existing->isProtected) {
      // A protected module keeps its place, and the version does not change.
      return;
    } else {
      replaced = std::exchange(*existing, Entry{std::move(definition), protectedFromReplacement});
    }
    ++version_;
  }
}

void ModuleRegistry::sendEvent(const std::string& moduleName, const std::string& eventName,
                               JSONValue body) {
  // weak_from_this is empty unless the registry is owned by a shared_ptr; if it is not, every
  // event is dropped.
  mainQueue_.async([registry = weak_from_this(), moduleName, eventName, body = std::move(body)] {
    if (auto self = registry.lock()) self->deliverEvent(moduleName, eventName, body);
  });
}

void ModuleRegistry::deliverEvent(const std::string& moduleName, const std::string& eventName,
                                  const JSONValue& body) const {
  // sink_ is read without the lock; this task runs on the main queue, where setEventSink is also
  // to be called.
  if (sink_) sink_(moduleName, eventName, body);
}

std::vector<ModuleDefinition> ModuleRegistry::definitions() const {
  std::lock_guard lock(mutex_);
  std::vector<ModuleDefinition> out;
  out.reserve(entries_.size());
  for (const auto& entry : entries_) out.push_back(entry.definition);
  return out;
}

std::uint64_t ModuleRegistry::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

JSONValue ModuleRegistry::call(const std::string& moduleName, const std::string& functionName,
                               const JSONValue& arguments) const {
  std::function<JSONValue(const JSONValue&)> body;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
      if (entry.definition.name != moduleName) continue;
      for (const auto& function : entry.definition.functions) {
        // There is no break: if a module lists a function name twice, the last one found is used.
        if (function.name == functionName) body = function.body;
      }
    }
  }
  // Called outside the lock: a module function may register modules or send events.
  if (!body) {
    throw NativeModuleError("ERR_UNKNOWN_FUNCTION", moduleName + "." + functionName +
                                                        " is not a registered module function");
  }
  return body(arguments);
}

void ModuleRegistry::removeAllModules() {
  std::vector<Entry> removed;
  {
    std::lock_guard lock(mutex_);
    // Swapping leaves entries_ empty; the old entries are destroyed with removed after the lock is
    // released.
    removed.swap(entries_);
    ++version_;
  }
}

void ModuleRegistry::setEventSink(EventSink sink) { sink_ = std::move(sink); }

}  // namespace runtime
