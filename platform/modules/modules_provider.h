// The module-provider base: what an app tells the module system to install. An app
// derives from it and registers the subclass under the name the lookup tries
// (see modules_provider_lookup.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/ns_class.h"
#include "foundation/ns_object.h"
#include "modules/code_sign_entitlements.h"
#include "modules/module.h"

namespace modules {

class ModulesProvider : public foundation::NSObject {
 public:
  // The native modules, in the order they are created and registered. Empty here.
  virtual std::vector<ModuleClass> moduleClassList() const;
  // The application-delegate subscriber classes, in registration order. Empty here.
  virtual std::vector<foundation::Class> appDelegateSubscriberClassList() const;
  // Pairs of a package name and a delegate-handler class. Empty here.
  virtual std::vector<std::pair<std::string, foundation::Class>> delegateHandlerList() const;
  // The app's entitlements. Here the record without application groups, decoded from
  // nothing.
  virtual CodeSignEntitlements codeSignEntitlements() const;
};

// The class entry of T under the name it is registered with, for the provider lists.
template <typename T>
foundation::Class classOf() {
  return foundation::Class{
      foundation::NSStringFromClass<T>(), std::type_index(typeid(T)),
      [] { return std::static_pointer_cast<foundation::NSObject>(std::make_shared<T>()); }};
}

}  // namespace modules
