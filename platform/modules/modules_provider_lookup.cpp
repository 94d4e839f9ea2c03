/*
 * Finds the app's provider by class name in the class registry, trying the bundle-qualified name
 * first. When no name matches, it falls back to a new base provider, so callers never get null.
 * Each call creates a new instance.
 */
#include "modules/modules_provider_lookup.h"

#include <optional>
#include <string>
#include <vector>

namespace modules {
namespace {

std::shared_ptr<ModulesProvider> instanceOfProviderNamed(const std::string& name) {
  const auto cls = foundation::NSClassFromString(name);
  if (!cls) return nullptr;
  // A class registered under that name that does not derive from ModulesProvider casts to null, so
  // the search moves on to the next name.
  return std::dynamic_pointer_cast<ModulesProvider>(cls->create());
}

}  // namespace

std::shared_ptr<ModulesProvider> modulesProvider(const InfoDictionaryRef& info) {
  std::vector<std::string> names;
  if (auto bundleName = infoString(info, "CFBundleName")) {
    names.push_back(*bundleName + "." + kModuleListProviderClassName);
  }
  names.push_back(kModuleListProviderClassName);
  for (const auto& name : names) {
    if (auto provider = instanceOfProviderNamed(name)) return provider;
  }
  return std::make_shared<ModulesProvider>();
}

std::shared_ptr<ModulesProvider> modulesProvider() { return modulesProvider(mainInfoDictionary()); }

}  // namespace modules
