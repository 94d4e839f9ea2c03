// Application information from the main bundle's information dictionary: name,
// identifier, version and build. Vendor identifier, installation time, release type and
// push environment are not available on this machine.
#pragma once

#include "modules/module.h"

namespace modules {

class ApplicationModule final : public Module {
 public:
  static constexpr const char* kName = "Application";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
