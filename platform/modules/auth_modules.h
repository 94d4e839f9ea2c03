// Modules that sign the user in: Sign in with Apple and the in-app browser with its
// authentication session.
#pragma once

#include "modules/module.h"

namespace modules {

// Availability, credential state, sign-in requests, full-name formatting; the button.
class AppleAuthenticationModule final : public Module {
 public:
  static constexpr const char* kName = "AppleAuthentication";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// The in-app browser and the authentication session.
class WebBrowserModule final : public Module {
 public:
  static constexpr const char* kName = "WebBrowser";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
