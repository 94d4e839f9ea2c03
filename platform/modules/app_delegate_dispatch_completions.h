// Joining the restoration-handler calls of several subscribers into one call of the
// host's handler. Each subscriber gets a completion of its own; the completions may be
// called later and from any thread, and their calls are collected on one serial queue.
#pragma once

#include <cstddef>
#include <vector>

#include "dispatch/serial_queue.h"
#include "modules/restoration_handler.h"
#include "uikit/ui_user_activity.h"

namespace modules {

// count completions in the system's form. Each one's first call adds the array's objects,
// if it was given one, to a joined list in the order the calls arrive; later calls of the
// same completion are ignored. The call that completes the last of them calls handler
// once, with the joined list (present, possibly empty), on the collecting queue.
// Only the completions own the handler: if one of them is never called, the handler is
// released uncalled with the last of them (at once when count is 0).
std::vector<uikit::UIRestorationHandler> makeJoinedCompletions(std::size_t count,
                                                               RestorationHandler handler);

// The serial queue on which completion calls are collected (one for the process).
dispatch::SerialQueue& restorationCollectingQueue();

}  // namespace modules
