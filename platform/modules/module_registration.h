// Installing the provider's modules when a UI runtime's native-module bridge attaches.
#pragma once

#include <memory>

#include "modules/app_context.h"
#include "runtime/native_modules.h"

namespace modules {

// Looks the provider up and creates an app context for host holding the provider's
// entitlements; looks the provider up again and creates one instance of each listed
// module for that context, in list order, registering each definition with host under
// its module name.
//
// Host owns the context, in place of the one an earlier call gave it; the registered
// functions only refer to it. Returns the context, valid while host holds it.
AppContext& registerModules(runtime::NativeModuleHost& host);

}  // namespace modules
