// This machine has no font system, camera or photo library for the app.
#include "modules/media_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition FontModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"loadAsync", "unloadAsync", "isLoaded", "getLoadedFonts"})
      .build();
}

runtime::ModuleDefinition FontRendererModule::definition() {
  return ModuleDefinitionBuilder(kName).unavailable({"renderToImageAsync"}).build();
}

runtime::ModuleDefinition ImagePickerModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"launchCameraAsync", "launchImageLibraryAsync", "getCameraPermissionsAsync",
                    "requestCameraPermissionsAsync", "getMediaLibraryPermissionsAsync",
                    "requestMediaLibraryPermissionsAsync"})
      .build();
}

}  // namespace modules
