// The system runs one instance of an app at a time: the app's process holds its container,
// and a second process on the same container is refused.
#pragma once

#include <memory>

#include "foundation/container_lock.h"

namespace driver {

// Takes the hold on the running app's container, kept for as long as the answer lives.
// When another live process holds it, writes "error: another instance of <app> is running
// on <container>" on standard error (see printCommandError) and exits with status 1. A
// process without a container, or whose container cannot be held (logged), runs without a
// hold: the answer is null.
std::unique_ptr<foundation::ContainerLock> holdAppContainerOrExit();

}  // namespace driver
