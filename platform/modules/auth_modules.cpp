/*
 * Defines the Apple sign-in and web browser modules: sign-in reports itself unavailable but keeps
 * its event and button view declared, and every web browser function is unavailable.
 */
#include "modules/auth_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition AppleAuthenticationModule::definition() {
  return ModuleDefinitionBuilder(kName)
      // An honest answer: this machine has no Apple sign-in service.
      .function("isAvailableAsync", [](const JSONValue&) { return JSONValue(false); })
      .unavailable({"getCredentialStateAsync", "signInAsync", "refreshAsync", "signOutAsync",
                    "formatFullName"})
      .events({"onCredentialRevoked"})
      .views({"AppleAuthenticationButton"})
      .build();
}

// Declares only unavailable functions, with no events or views.
runtime::ModuleDefinition WebBrowserModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"openBrowserAsync", "dismissBrowser", "openAuthSessionAsync",
                    "dismissAuthSession", "warmUpAsync", "coolDownAsync"})
      .build();
}

}  // namespace modules
