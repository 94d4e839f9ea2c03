/*
 * Defines the Linking module, which answers LinkingState's latest URL, the user-activity routes
 * module with only unavailable functions, and the link preview module, which declares three views
 * and no functions.
 */
#include "modules/linking_modules.h"

#include "modules/linking_state.h"
#include "modules/module_definition_builder.h"

namespace modules {

runtime::ModuleDefinition LinkingModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .function("getLinkingURL",
                [](const JSONValue&) -> JSONValue {
                  const auto url = LinkingState::shared().latestURL();
                  // Null until the first URL is received.
                  return url ? JSONValue(url->absoluteString()) : JSONValue(nullptr);
                })
      .events({kURLReceivedEvent})
      .build();
}

runtime::ModuleDefinition UserActivityRoutesModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .unavailable({"createActivity", "clearActivitiesAsync", "getLaunchActivity"})
      .build();
}

// Views only; no functions or events.
runtime::ModuleDefinition LinkPreviewModule::definition() {
  return ModuleDefinitionBuilder(kName)
      .views({"LinkPreviewView", "LinkPreviewTrigger", "LinkPreviewContent"})
      .build();
}

}  // namespace modules
