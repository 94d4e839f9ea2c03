// The splash-screen module: keeping the splash screen up, hiding it, its options.
#pragma once

#include "modules/module.h"

namespace modules {

class SplashScreenModule final : public Module {
 public:
  static constexpr const char* kName = "SplashScreen";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
