/*
 * Answers name, identifier, version and build from the information dictionary through infoText;
 * the other four application functions are declared unavailable.
 */
#include "modules/application_module.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "modules/info_dictionary.h"
#include "modules/module_definition_builder.h"

namespace modules {
namespace {

// An information-dictionary text as a function answer: the text, or null.
FunctionBody infoText(std::initializer_list<const char*> keys) {
  // The keys are copied into a vector because the initializer_list's array ends with this call,
  // while the returned function lives on.
  return
      [keys = std::vector<std::string>(keys.begin(), keys.end())](const JSONValue&) -> JSONValue {
        // The dictionary is read on every call, so a ScopedInfoDictionary active at call time
        // takes effect.
        const auto info = mainInfoDictionary();
        for (const auto& key : keys) {
          // The first key holding text wins: a name from CFBundleDisplayName, else CFBundleName;
          // null when no key does.
          if (auto text = infoString(info, key)) return *text;
        }
        return nullptr;
      };
}

}  // namespace

runtime::ModuleDefinition ApplicationModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getApplicationName", infoText({"CFBundleDisplayName", "CFBundleName"}))
      .function("getApplicationId", infoText({"CFBundleIdentifier"}))
      .function("getNativeApplicationVersion", infoText({"CFBundleShortVersionString"}))
      .function("getNativeBuildVersion", infoText({"CFBundleVersion"}))
      .unavailable({"getIosIdForVendorAsync", "getInstallationTimeAsync",
                    "getIosApplicationReleaseTypeAsync",
                    "getIosPushNotificationServiceEnvironmentAsync"})
      .build();
}

}  // namespace modules
