// How the module system finds the app's provider: by its registered class name.
#pragma once

#include <memory>

#include "modules/info_dictionary.h"
#include "modules/modules_provider.h"

namespace modules {

// The plain name an app registers its provider under.
inline constexpr const char* kModuleListProviderClassName = "ModuleListProvider";

// A new instance of the app's provider. Tries "<CFBundleName>.ModuleListProvider" (only
// when info has CFBundleName as text), then "ModuleListProvider", and takes the first
// registered class that derives from ModulesProvider; otherwise the base itself.
std::shared_ptr<ModulesProvider> modulesProvider(const InfoDictionaryRef& info);

// The same, with the main bundle's information dictionary.
std::shared_ptr<ModulesProvider> modulesProvider();

}  // namespace modules
