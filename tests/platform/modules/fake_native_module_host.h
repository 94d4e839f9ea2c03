// A native-module host for the module-system tests: keeps registrations by name under
// the host's rule (a later registration replaces an earlier one unless that one is
// protected) and writes down every registration and event in order.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/native_modules.h"

namespace modules::test_support {

class FakeNativeModuleHost : public runtime::NativeModuleHost {
 public:
  struct Registered {
    runtime::ModuleDefinition definition;
    bool isProtected = false;
  };
  struct SentEvent {
    std::string moduleName;
    std::string eventName;
    runtime::JSONValue body;
  };

  void registerModule(runtime::ModuleDefinition definition,
                      bool protectedFromReplacement) override {
    registrationOrder.push_back(definition.name);
    auto found = modules.find(definition.name);
    if (found != modules.end() && found->second.isProtected) return;
    const std::string name = definition.name;
    modules.insert_or_assign(name, Registered{std::move(definition), protectedFromReplacement});
  }

  void sendEvent(const std::string& moduleName, const std::string& eventName,
                 runtime::JSONValue body) override {
    events.push_back(SentEvent{moduleName, eventName, std::move(body)});
  }

  // Calls a registered module's function as the JavaScript side would.
  runtime::JSONValue call(const std::string& moduleName, const std::string& functionName,
                          const runtime::JSONValue& arguments = runtime::JSONValue::array()) {
    for (const auto& function : modules.at(moduleName).definition.functions) {
      if (function.name == functionName) return function.body(arguments);
    }
    throw std::out_of_range(moduleName + " has no function " + functionName);
  }

  std::vector<std::string> registrationOrder;
  std::map<std::string, Registered> modules;
  std::vector<SentEvent> events;
};

}  // namespace modules::test_support
