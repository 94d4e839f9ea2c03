// The list of the native packages installed in the app: the modules the JavaScript
// bundle can use, the application-delegate subscribers, the delegate handlers and the
// app's entitlements, as generated from the installed packages. The module system finds
// it by its registered name "ModuleListProvider" and reads it, the host never does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "modules/modules_provider.h"

namespace quillstep {

class ModuleListProvider final : public modules::ModulesProvider {
 public:
  std::vector<modules::ModuleClass> moduleClassList() const override;
  std::vector<foundation::Class> appDelegateSubscriberClassList() const override;
  std::vector<std::pair<std::string, foundation::Class>> delegateHandlerList() const override;
  modules::CodeSignEntitlements codeSignEntitlements() const override;
};

}  // namespace quillstep
