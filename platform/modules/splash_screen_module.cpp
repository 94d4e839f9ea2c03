#include "modules/splash_screen_module.h"

#include <nlohmann/json.hpp>

#include "modules/module_definition_builder.h"
#include "modules/splash_screen_controller.h"

namespace modules {

runtime::ModuleDefinition SplashScreenModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("preventAutoHideAsync",
                [](const JSONValue&) -> JSONValue {
                  return SplashScreenController::shared().preventAutoHide();
                })
      .function(
          "hideAsync",
          [](const JSONValue&) -> JSONValue { return SplashScreenController::shared().hide(); })
      // The stand-in splash is a plain view: it has no fade or timing to set.
      .unavailable({"setOptions"})
      .build();
}

}  // namespace modules
