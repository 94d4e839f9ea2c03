// Constants from the app's embedded configuration; the web view's user agent.
#pragma once

#include "modules/module.h"

namespace modules {

class AppConstantsModule final : public Module {
 public:
  static constexpr const char* kName = "AppConstants";
  // The app package's resource holding the embedded configuration as JSON.
  static constexpr const char* kEmbeddedConfigName = "app";
  static constexpr const char* kEmbeddedConfigExtension = "config";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
