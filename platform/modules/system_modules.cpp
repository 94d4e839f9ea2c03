// None of these system services exists on this machine. Where a module can say so
// itself ("is it available?"), it answers no; every other call answers not available.
#include "modules/system_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {
namespace {

// Answers false for any argument, so an "is it available?" call reports the service missing
// instead of failing.
JSONValue no(const JSONValue&) { return false; }

}  // namespace

// Nine functions are unavailable; the event and the paste-button view are only declared, and
// nothing in this file emits or draws them.
runtime::ModuleDefinition ClipboardModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getStringAsync", "setStringAsync", "hasStringAsync", "getUrlAsync",
                    "setUrlAsync", "hasUrlAsync", "getImageAsync", "setImageAsync",
                    "hasImageAsync"})
      .events({"onClipboardChanged"})
      .views({"ClipboardPasteButton"})
      .build();
}

// isAvailableAsync answers false; activate and deactivate answer not available.
runtime::ModuleDefinition KeepAwakeModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("isAvailableAsync", no)
      .unavailable({"activate", "deactivate"})
      .build();
}

// There is no availability function here, so every call, the biometric check included, answers not
// available.
runtime::ModuleDefinition SecureStoreModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getValueWithKeyAsync", "setValueWithKeyAsync", "deleteValueWithKeyAsync",
                    "canUseBiometricAuthentication"})
      .build();
}

runtime::ModuleDefinition SharingModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("isAvailableAsync", no)
      .unavailable({"shareAsync"})
      .build();
}

// Both isAvailableAsync and hasAction answer false; only requestReview is unavailable.
runtime::ModuleDefinition StoreReviewModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("isAvailableAsync", no)
      .function("hasAction", no)
      .unavailable({"requestReview"})
      .build();
}

// Reading and setting the colour both answer not available.
runtime::ModuleDefinition SystemUIModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getBackgroundColorAsync", "setBackgroundColorAsync"})
      .build();
}

// Each of the three calls, the advertising identifier included, answers not available.
runtime::ModuleDefinition TrackingTransparencyModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable(
          {"getTrackingPermissionsAsync", "requestTrackingPermissionsAsync", "getAdvertisingId"})
      .build();
}

}  // namespace modules
