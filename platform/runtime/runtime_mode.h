// Which of its two ways the UI runtime runs the JavaScript: the default runtime host,
// or the older bridge. The app picks it in its information dictionary.
#pragma once

#include <memory>

#include "foundation/ns_object.h"

namespace runtime {

enum class RuntimeMode { Default, Bridge };

// The information-dictionary key; a false value turns the default mode off.
inline constexpr const char* kDefaultModeEnabledKey = "UIRuntimeDefaultModeEnabled";

// Default unless info holds a false (or zero) number under kDefaultModeEnabledKey; a
// missing dictionary, a missing key or a value of another kind keep the default.
RuntimeMode runtimeModeForInfoDictionary(
    const std::shared_ptr<const foundation::NSDictionary>& info);

// The mode chosen by the main bundle's information dictionary.
RuntimeMode runtimeModeOfMainBundle();

}  // namespace runtime
