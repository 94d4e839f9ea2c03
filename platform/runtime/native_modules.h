// What native modules offer the JavaScript side, and where the module system
// installs them when the native-module bridge attaches to a running UI runtime.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace runtime {

// Values crossing between native modules and JavaScript.
using JSONValue = nlohmann::json;

// A module function's failure, answered to JavaScript as a rejected call with
// this code and message.
class NativeModuleError : public std::runtime_error {
 public:
  NativeModuleError(std::string code, const std::string& message)
      : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const { return code_; }

 private:
  std::string code_;
};

// The code of a call to a device service that this machine does not have.
inline constexpr const char* kNotAvailableOnPlatform = "ERR_UNAVAILABLE";

struct ModuleFunction {
  std::string name;
  // Takes the call's arguments as a JSON array; answers a value or throws NativeModuleError.
  std::function<JSONValue(const JSONValue& arguments)> body;
};

struct ModuleDefinition {
  std::string name;
  std::vector<ModuleFunction> functions;
  std::vector<std::string> events;
  std::vector<std::string> views;
};

// What the modules registered with one host share (the module system's app context).
class SharedModuleState {
 public:
  virtual ~SharedModuleState() = default;
};

// The modules registered with one running UI runtime. Implemented by the runtime.
class NativeModuleHost {
 public:
  virtual ~NativeModuleHost() = default;
  // The host owns the state its modules share, in place of any it held before (a new
  // bridge attaches); others may observe it only through weak references.
  void adoptSharedModuleState(std::shared_ptr<SharedModuleState> state) {
    sharedModuleState_ = std::move(state);
  }

  // Registers a module under its definition's name. A later registration under a
  // taken name replaces the earlier one unless that one was registered as protected.
  virtual void registerModule(ModuleDefinition definition,
                              bool protectedFromReplacement = false) = 0;
  // Sends an event of a registered module to the JavaScript listeners; thread-safe
  // (delivered on the main queue).
  virtual void sendEvent(const std::string& moduleName, const std::string& eventName,
                         JSONValue body) = 0;

 private:
  std::shared_ptr<SharedModuleState> sharedModuleState_;
};

// Called on the main thread each time a runtime's native-module bridge attaches,
// before the bundle runs, so the module system can register its modules.
using BridgeAttachObserver = std::function<void(NativeModuleHost& host)>;
void addBridgeAttachObserver(BridgeAttachObserver observer);
// The observers, in the order they were added (the runtime calls them).
std::vector<BridgeAttachObserver> bridgeAttachObservers();

}  // namespace runtime
