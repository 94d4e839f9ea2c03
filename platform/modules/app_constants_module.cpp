/*
 * Defines the AppConstants module. getEmbeddedConfig reads the app resource named by the class
 * constants and answers it as parsed JSON; getWebViewUserAgentAsync is listed as unavailable.
 */
#include "modules/app_constants_module.h"

#include <nlohmann/json.hpp>

#include "foundation/file_contents.h"
#include "foundation/ns_bundle.h"
#include "modules/module_definition_builder.h"

namespace modules {
namespace {

JSONValue embeddedConfig(const JSONValue&) {
  const auto url = foundation::NSBundle::mainBundle()->URLForResourceWithExtension(
      AppConstantsModule::kEmbeddedConfigName, AppConstantsModule::kEmbeddedConfigExtension);
  // A missing resource answers null rather than an error.
  if (!url) return nullptr;
  std::string text;
  foundation::NSError error;
  if (!foundation::readRegularFile(url->path(), &text, &error)) {
    throw runtime::NativeModuleError("ERR_CONFIG_UNREADABLE", error.localizedDescription);
  }
  // With exceptions off, a parse failure yields a discarded value instead of throwing, and the
  // next line checks for it.
  auto config = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (config.is_discarded()) {
    throw runtime::NativeModuleError("ERR_CONFIG_INVALID",
                                     "The embedded app configuration is not JSON");
  }
  return config;
}

}  // namespace

runtime::ModuleDefinition AppConstantsModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getEmbeddedConfig", embeddedConfig)
      .unavailable({"getWebViewUserAgentAsync"})
      .build();
}

}  // namespace modules
