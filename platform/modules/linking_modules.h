// Modules over links and in-app routes: the URL the app was opened with, routes as
// user activities, and native link previews.
#pragma once

#include "modules/module.h"

namespace modules {

// The URL the application was opened with; URL-received events.
class LinkingModule final : public Module {
 public:
  static constexpr const char* kName = "Linking";
  static constexpr const char* kURLReceivedEvent = "onURLReceived";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// In-app routes as user activities (Handoff, search); the launch activity.
class UserActivityRoutesModule final : public Module {
 public:
  static constexpr const char* kName = "UserActivityRoutes";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

// Native link previews of in-app routes.
class LinkPreviewModule final : public Module {
 public:
  static constexpr const char* kName = "LinkPreview";
  using Module::Module;
  runtime::ModuleDefinition definition() override;
};

}  // namespace modules
