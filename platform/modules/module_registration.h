// Installing the provider's modules when a UI runtime's native-module bridge attaches.
#pragma once

#include <memory>

#include "modules/app_context.h"
#include "runtime/native_modules.h"

namespace modules {

// Looks the provider up and creates an application context for host holding the
// provider's entitlements; looks the provider up again and creates one instance of
// each listed module for that context, in list order, registering each definition
// with host under its module name.
//
// The registered functions hold the context, so the context and its modules live
// exactly as long as host keeps the definitions (and host outlives them). Returns the
// context.
std::shared_ptr<AppContext> registerModules(runtime::NativeModuleHost& host);

}  // namespace modules
