// The runtime's NativeModuleHost: the modules registered with one running UI runtime,
// the calls JavaScript makes into them, and the events they send back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dispatch/task_runner.h"
#include "runtime/native_modules.h"

namespace runtime {

class ModuleRegistry : public NativeModuleHost,
                       public std::enable_shared_from_this<ModuleRegistry> {
 public:
  using EventSink = std::function<void(const std::string& moduleName, const std::string& eventName,
                                       const JSONValue& body)>;

  // Events are delivered in tasks on mainQueue, which must outlive the registry.
  explicit ModuleRegistry(dispatch::TaskRunner& mainQueue) : mainQueue_(mainQueue) {}

  // A replacement takes the place of the module it replaces in the registration order.
  void registerModule(ModuleDefinition definition, bool protectedFromReplacement = false) override;
  // Delivered to the event sink in a task on the main queue; dropped when the registry
  // or the sink is gone by then.
  void sendEvent(const std::string& moduleName, const std::string& eventName,
                 JSONValue body) override;

  // The modules in registration order.
  std::vector<ModuleDefinition> definitions() const;
  // Raised by every change, so a JavaScript context can tell its view is out of date.
  std::uint64_t version() const;
  // Calls a module function with a JSON array of arguments. Throws NativeModuleError,
  // also for a module or function that is not registered.
  JSONValue call(const std::string& moduleName, const std::string& functionName,
                 const JSONValue& arguments) const;
  // Forgets every module (a new JavaScript context attaches).
  void removeAllModules();

  // Main thread only: where sent events go.
  void setEventSink(EventSink sink);

 private:
  struct Entry {
    ModuleDefinition definition;
    bool isProtected = false;
  };
  void deliverEvent(const std::string& moduleName, const std::string& eventName,
                    const JSONValue& body) const;

  dispatch::TaskRunner& mainQueue_;
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint64_t version_ = 0;
  EventSink sink_;
};

}  // namespace runtime
