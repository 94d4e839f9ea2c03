/*
 * Reads the runtime mode from an information dictionary, which is the main bundle's unless one is
 * given.
 */
#include "runtime/runtime_mode.h"

#include <variant>

#include "foundation/ns_bundle.h"

namespace runtime {

RuntimeMode runtimeModeForInfoDictionary(
    const std::shared_ptr<const foundation::NSDictionary>& info) {
  if (!info) return RuntimeMode::Default;
  const auto enabled =
      foundation::as<foundation::NSNumber>(info->objectForKey(kDefaultModeEnabledKey));
  if (!enabled) return RuntimeMode::Default;
  // The number counts as on when it differs from its own type's zero. For example, 0 or false
  // selects Bridge, while 1 or 2.5 keeps Default.
  const bool isOn =
      std::visit([](auto value) { return value != decltype(value){}; }, enabled->value());
  return isOn ? RuntimeMode::Default : RuntimeMode::Bridge;
}

RuntimeMode runtimeModeOfMainBundle() {
  return runtimeModeForInfoDictionary(foundation::NSBundle::mainBundle()->infoDictionary());
}

}  // namespace runtime
