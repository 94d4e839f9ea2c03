/*
 * Creates an app context for the host from the provider's entitlements, creates and registers each
 * listed module for it, then gives ownership of the context to the host.
 */
#include "modules/module_registration.h"

#include "modules/modules_provider_lookup.h"

namespace modules {

AppContext& registerModules(runtime::NativeModuleHost& host) {
  auto context = AppContext::create(modulesProvider()->codeSignEntitlements(), &host);
  for (const auto& moduleClass : modulesProvider()->moduleClassList()) {
    auto module = moduleClass.create(context);
    context->addModule(module);
    host.registerModule(module->definition());
  }
  // The reference is taken before the move, because context is empty afterwards.
  AppContext& registered = *context;
  host.adoptSharedModuleState(std::move(context));
  return registered;
}

}  // namespace modules
