// The command channel's "reload" command, served by the most recently started runtime.
#pragma once

#include <functional>

namespace runtime {

void registerReloadCommand(std::function<void()> reload);

}  // namespace runtime
