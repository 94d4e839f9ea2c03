// Locales and calendars, as ICU sees the process.
#pragma once

#include "modules/module.h"

namespace modules {

class LocalizationModule final : public Module {
 public:
  static constexpr const char* kName = "Localization";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
