// The restoration handler of a continued user activity, in the host's form, and the
// conversions between it and the system's form (uikit::UIRestorationHandler).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "foundation/ns_object.h"
#include "uikit/ui_user_activity.h"

namespace modules {

// Restorable objects: an absent list and an empty one are different answers.
using RestorableObjects = std::optional<std::vector<foundation::id>>;
// The host's form of the restoration handler.
using RestorationHandler = std::function<void(RestorableObjects)>;

// The host's form of systemHandler: calls it with the same objects as an array, or with
// no array when given no list. Every form made from it shares one copy of systemHandler,
// which runs at most once, whichever form calls it and however often; the copy may be
// called and released on any thread and goes with its last holder. No handler gives no
// handler.
RestorationHandler hostRestorationHandler(uikit::UIRestorationHandler systemHandler);

// hostHandler in the system's form: an array becomes the list of the same objects, no
// array becomes no list. No handler gives no handler.
uikit::UIRestorationHandler systemRestorationHandler(RestorationHandler hostHandler);

}  // namespace modules
