// The URL the app was opened with, and URL-received events (sent by LinkingState).
#pragma once

#include "modules/linking_state.h"
#include "modules/module.h"

namespace modules {

class LinkingModule final : public Module {
 public:
  static constexpr const char* kName = kLinkingModuleName;
  static constexpr const char* kURLReceivedEvent = kLinkingURLReceivedEvent;
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
