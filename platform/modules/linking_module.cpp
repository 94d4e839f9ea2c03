/*
 * Answers the latest recorded URL as its absolute string, or null before any arrives, and declares
 * the URL-received event.
 */
#include "modules/linking_module.h"

#include <nlohmann/json.hpp>

#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition LinkingModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getLinkingURL",
                [](const JSONValue&) -> JSONValue {
                  // Reads shared state, so every context sees the same latest URL.
                  const auto url = LinkingState::shared().latestURL();
                  return url ? JSONValue(url->absoluteString()) : JSONValue(nullptr);
                })
      .events({kURLReceivedEvent})
      .build();
}

}  // namespace modules
