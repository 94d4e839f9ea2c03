/*
 * Defines the view modules' JavaScript surface: each registers its native view names, and Video
 * and Image also declare functions that answer not available; only Video declares events.
 */
#include "modules/view_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition VideoModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"enterFullscreen", "exitFullscreen", "setContentFit"})
      .events({"onFullscreenEnter", "onFullscreenExit"})
      .views({"VideoView"})
      .build();
}

// Only the view is declared: the module has no functions or events, as with LinearGradient below.
runtime::ModuleDefinition BlurModule::definition() {
  return ModuleDefinitionBuilder(kName).views({"BlurView"}).build();
}

runtime::ModuleDefinition ImageModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"prefetch", "clearMemoryCache", "clearDiskCache", "generateBlurhashAsync",
                    "generateThumbhashAsync"})
      .views({"ImageView"})
      .build();
}

runtime::ModuleDefinition LinearGradientModule::definition() {
  return ModuleDefinitionBuilder(kName).views({"LinearGradientView"}).build();
}

}  // namespace modules
