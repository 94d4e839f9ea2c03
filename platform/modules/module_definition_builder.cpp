/*
 * Builds runtime::ModuleDefinition values through chained calls that append functions, events and
 * views in call order, and provides the shared error and argument helpers that module functions
 * use. unavailable and answersNo are shorthands over function that register one stub per name.
 * build returns a copy of the accumulated definition.
 */
#include "modules/module_definition_builder.h"

#include <nlohmann/json.hpp>

namespace modules {

// For example, notAvailable("Network", "getIpAddressAsync") gives "Network.getIpAddressAsync is
// not available on this platform".
runtime::NativeModuleError notAvailable(const std::string& moduleName,
                                        const std::string& functionName) {
  return runtime::NativeModuleError(
      runtime::kNotAvailableOnPlatform,
      moduleName + "." + functionName + " is not available on this platform");
}

// For example, problem "expected a string" on Mod.fn gives code ERR_INVALID_ARGUMENT with message
// "Mod.fn: expected a string".
runtime::NativeModuleError invalidArgument(const std::string& moduleName,
                                           const std::string& functionName,
                                           const std::string& problem) {
  return runtime::NativeModuleError("ERR_INVALID_ARGUMENT",
                                    moduleName + "." + functionName + ": " + problem);
}

const JSONValue& argumentAt(const JSONValue& arguments, std::size_t index) {
  // A function-local static, so the returned reference stays valid after the call; returning a
  // temporary null would dangle.
  static const JSONValue kNull;
  // Arguments that are not an array count as no arguments, so every index yields null.
  return arguments.is_array() && index < arguments.size() ? arguments[index] : kNull;
}

ModuleDefinitionBuilder::ModuleDefinitionBuilder(std::string moduleName) {
  definition_.name = std::move(moduleName);
}

ModuleDefinitionBuilder& ModuleDefinitionBuilder::function(std::string name, FunctionBody body) {
  // Names are not checked for duplicates, so registering a name twice keeps both entries.
  definition_.functions.push_back(runtime::ModuleFunction{std::move(name), std::move(body)});
  return *this;
}

ModuleDefinitionBuilder& ModuleDefinitionBuilder::unavailable(
    std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // The module name and the function name are copied into the lambda, so it holds no pointer
    // into the builder or into the caller's list.
    function(name,
             [module = definition_.name, name = std::string(name)](const JSONValue&) -> JSONValue {
               throw notAvailable(module, name);
             });
  }
  return *this;
}

ModuleDefinitionBuilder& ModuleDefinitionBuilder::answersNo(
    std::initializer_list<const char*> names) {
  // The stub ignores its arguments and answers false whatever it is passed.
  for (const char* name : names) function(name, [](const JSONValue&) { return JSONValue(false); });
  return *this;
}

ModuleDefinitionBuilder& ModuleDefinitionBuilder::events(std::initializer_list<const char*> names) {
  // Names are appended in call order, and duplicates are kept.
  definition_.events.insert(definition_.events.end(), names.begin(), names.end());
  return *this;
}

ModuleDefinitionBuilder& ModuleDefinitionBuilder::views(std::initializer_list<const char*> names) {
  definition_.views.insert(definition_.views.end(), names.begin(), names.end());
  return *this;
}

}  // namespace modules
