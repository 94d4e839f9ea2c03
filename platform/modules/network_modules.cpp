// This machine offers the app no network: every call answers that it is not available.
#include "modules/network_modules.h"

#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition NativeFetchModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"startRequest", "cancelRequest", "readResponseText", "readResponseArrayBuffer"})
      .events({"onResponseData", "onRequestComplete", "onRequestError"})
      .build();
}

runtime::ModuleDefinition AssetDownloadModule::definition() {
  return ModuleDefinitionBuilder(kName).unavailable({"downloadAsync"}).build();
}

runtime::ModuleDefinition NetworkModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"getNetworkStateAsync", "getIpAddressAsync"})
      .events({"onNetworkStateChanged"})
      .build();
}

}  // namespace modules
