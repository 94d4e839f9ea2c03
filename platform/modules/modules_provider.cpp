/*
 * Base-class defaults: each list is empty and the entitlements are default-constructed, so with
 * the base provider registerModules creates no modules.
 */
#include "modules/modules_provider.h"

namespace modules {

std::vector<ModuleClass> ModulesProvider::moduleClassList() const { return {}; }

std::vector<foundation::Class> ModulesProvider::appDelegateSubscriberClassList() const {
  return {};
}

std::vector<std::pair<std::string, foundation::Class>> ModulesProvider::delegateHandlerList()
    const {
  return {};
}

CodeSignEntitlements ModulesProvider::codeSignEntitlements() const { return {}; }

}  // namespace modules
