/*
 * Builds the definitions of the Application, AppConstants and Device modules. Application answers
 * four texts from the main information dictionary through infoText, and AppConstants answers the
 * embedded configuration as JSON. The remaining names in each module are declared unavailable, and
 * Device has no working function at all.
 */
#include "modules/app_info_modules.h"

#include <nlohmann/json.hpp>

#include "foundation/file_contents.h"
#include "foundation/ns_bundle.h"
#include "modules/info_dictionary.h"
#include "modules/module_definition_builder.h"

namespace modules {
namespace {

// An information-dictionary text as a function answer: the text, or null.
FunctionBody infoText(std::initializer_list<const char*> keys) {
  // The keys are copied into a vector because an initializer_list's elements do not outlive the
  // call that builds the function.
  return
      [keys = std::vector<std::string>(keys.begin(), keys.end())](const JSONValue&) -> JSONValue {
        // Read afresh on each call, not when the module is defined.
        const auto info = mainInfoDictionary();
        for (const auto& key : keys) {
          // The first key for which infoString finds a text wins. getApplicationName answers
          // CFBundleDisplayName when it is present, otherwise CFBundleName, otherwise null.
          if (auto text = infoString(info, key)) return *text;
        }
        return nullptr;
      };
}

JSONValue embeddedConfig(const JSONValue&) {
  const auto url = foundation::NSBundle::mainBundle()->URLForResourceWithExtension(
      AppConstantsModule::kEmbeddedConfigName, AppConstantsModule::kEmbeddedConfigExtension);
  // A missing resource answers null. An unreadable file, or text that is not JSON, throws a module
  // error with its own code.
  if (!url) return nullptr;
  std::string text;
  foundation::NSError error;
  if (!foundation::readRegularFile(url->path(), &text, &error)) {
    throw runtime::NativeModuleError("ERR_CONFIG_UNREADABLE", error.localizedDescription);
  }
  auto config = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (config.is_discarded()) {
    throw runtime::NativeModuleError("ERR_CONFIG_INVALID",
                                     "The embedded app configuration is not JSON");
  }
  return config;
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

runtime::ModuleDefinition AppConstantsModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getEmbeddedConfig", embeddedConfig)
      .unavailable({"getWebViewUserAgentAsync"})
      .build();
}

runtime::ModuleDefinition DeviceModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getBrand", "getManufacturer", "getModelName", "getTotalMemory", "getOsName",
                    "getOsVersion", "getDeviceTypeAsync", "getUptimeAsync"})
      .build();
}

}  // namespace modules
