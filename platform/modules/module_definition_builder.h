// A compact way to write a module's definition as a table, and the shared answer of
// a function whose device service this machine does not have.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "runtime/native_modules.h"

namespace modules {

using runtime::JSONValue;
using FunctionBody = std::function<JSONValue(const JSONValue& arguments)>;

// The error of moduleName.functionName on a machine without its device service:
// code runtime::kNotAvailableOnPlatform, message
// "<Module>.<function> is not available on this platform".
runtime::NativeModuleError notAvailable(const std::string& moduleName,
                                        const std::string& functionName);

// The error of a call whose arguments are not what the function takes.
runtime::NativeModuleError invalidArgument(const std::string& moduleName,
                                           const std::string& functionName,
                                           const std::string& problem);

// The argument at index, or null when the call passed fewer.
const JSONValue& argumentAt(const JSONValue& arguments, std::size_t index);

class ModuleDefinitionBuilder {
 public:
  explicit ModuleDefinitionBuilder(std::string moduleName);

  ModuleDefinitionBuilder& function(std::string name, FunctionBody body);
  // Functions that answer notAvailable on every call.
  ModuleDefinitionBuilder& unavailable(std::initializer_list<const char*> names);
  // Functions that answer false on every call: a service that can say it is missing.
  ModuleDefinitionBuilder& answersNo(std::initializer_list<const char*> names);
  ModuleDefinitionBuilder& events(std::initializer_list<const char*> names);
  ModuleDefinitionBuilder& views(std::initializer_list<const char*> names);

  runtime::ModuleDefinition build() const { return definition_; }

 private:
  runtime::ModuleDefinition definition_;
};

}  // namespace modules
