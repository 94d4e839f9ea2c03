// Calls from JavaScript into the installed native modules, as the runtime makes them:
// the arguments arrive as JSON text, are parsed, and go to the module function; every
// failure must come back as an answer. The input is the module's name and the
// function's name on a line each, then the arguments' text.
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/main_queue.h"
#include "modules/module_registration.h"
#include "runtime/bounded_json_parse.h"
#include "runtime/module_registry.h"
#include "scratch_folder.h"

namespace {

using runtime::JSONValue;

// The app's modules, installed once as when a runtime's bridge attaches. Events they
// send wait on the main queue, which nothing here runs.
const runtime::ModuleRegistry& installedModules() {
  static const auto* registry = [] {
    // Functions that touch the app's container find it in the scratch folder.
    ::setenv("CFFIXED_USER_HOME", fuzz_support::scratchFolder().c_str(), 1);
    auto* made =
        new std::shared_ptr(std::make_shared<runtime::ModuleRegistry>(dispatch::MainQueue::main()));
    modules::registerModules(**made);
    return made;
  }();
  return **registry;
}

// The text up to the next line feed, taken off the front of rest.
std::string takeLine(std::string_view& rest) {
  const auto end = rest.find('\n');
  std::string line(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string module = takeLine(rest);
  const std::string function = takeLine(rest);
  JSONValue arguments;
  std::string problem;
  // Refused before the call, as the runtime does.
  if (!runtime::parseBoundedJSON(rest, &arguments, &problem) || !arguments.is_array()) return 0;
  try {
    const JSONValue answer = installedModules().call(module, function, arguments);
    (void)answer.dump(-1, ' ', false, JSONValue::error_handler_t::replace);
  } catch (const std::exception&) {
    // Answered to JavaScript as a failed call.
  }
  return 0;
}
