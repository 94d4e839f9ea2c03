// Modules that reach the network: native fetch, asset download, network state.
#pragma once

#include "modules/module.h"

namespace modules {

// HTTP request and response objects.
class NativeFetchModule final : public Module {
 public:
  static constexpr const char* kName = "NativeFetch";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

class AssetDownloadModule final : public Module {
 public:
  static constexpr const char* kName = "AssetDownload";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Network state and IP address.
class NetworkModule final : public Module {
 public:
  static constexpr const char* kName = "Network";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
