// Modules that describe the app and the device: application information, the app's
// embedded configuration, device information and localization.
#pragma once

#include "modules/module.h"

namespace modules {

// Version, build, vendor identifier, installation time, release type, push environment.
class ApplicationModule final : public Module {
 public:
  static constexpr const char* kName = "Application";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Constants from the embedded application configuration; the web view's user agent.
class AppConstantsModule final : public Module {
 public:
  static constexpr const char* kName = "AppConstants";
  // The app package's resource holding the embedded configuration as JSON.
  static constexpr const char* kEmbeddedConfigName = "app";
  static constexpr const char* kEmbeddedConfigExtension = "config";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Brand, manufacturer, model, memory, operating system, device type, uptime.
class DeviceModule final : public Module {
 public:
  static constexpr const char* kName = "Device";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Locales and calendars.
class LocalizationModule final : public Module {
 public:
  static constexpr const char* kName = "Localization";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
