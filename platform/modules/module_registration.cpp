#include "modules/module_registration.h"

#include "modules/modules_provider_lookup.h"

namespace modules {
namespace {

// Ties the context's life to the definition: each function keeps it.
void keepContextWithDefinition(runtime::ModuleDefinition& definition,
                               const std::shared_ptr<AppContext>& context) {
  for (auto& function : definition.functions) {
    function.body = [context, body = std::move(function.body)](const runtime::JSONValue& args) {
      return body(args);
    };
  }
}

}  // namespace

std::shared_ptr<AppContext> registerModules(runtime::NativeModuleHost& host) {
  auto context = AppContext::create(modulesProvider()->codeSignEntitlements(), &host);
  for (const auto& moduleClass : modulesProvider()->moduleClassList()) {
    auto module = moduleClass.create(context);
    context->addModule(module);
    auto definition = module->definition();
    keepContextWithDefinition(definition, context);
    host.registerModule(std::move(definition));
  }
  return context;
}

}  // namespace modules
