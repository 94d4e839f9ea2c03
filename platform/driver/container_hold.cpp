/*
 * Takes the single-instance hold on the app's container before the app starts, turning the lock's
 * three states into one of three outcomes: go on holding the lock, exit after an error line, or go
 * on without a hold after a log line.
 */
#include "driver/container_hold.h"

#include <cstdlib>
#include <string>

#include "driver/command_output.h"
#include "foundation/app_container.h"
#include "foundation/ns_log.h"
#include "foundation/one_line_text.h"

namespace driver {

std::unique_ptr<foundation::ContainerLock> holdAppContainerOrExit() {
  const auto container = foundation::processAppContainerPath();
  // An empty path, with no absolute base or no usable identifier, leaves nothing to hold.
  if (container.empty()) return nullptr;
  auto lock = std::make_unique<foundation::ContainerLock>(container);
  switch (lock->state()) {
    case foundation::ContainerLock::State::held:
      return lock;
    case foundation::ContainerLock::State::heldByAnother:
      // Each name cut on its own, so that both show; the line is escaped as it is printed.
      printCommandError("another instance of " +
                        foundation::cutToByteLimit(foundation::mainBundleIdentifier()) +
                        " is running on " + foundation::cutToByteLimit(container.string()));
      std::exit(EXIT_FAILURE);
    case foundation::ContainerLock::State::unavailable:
      // Leaves the switch to log the failure and run without a hold.
      break;
  }
  foundation::NSLog(
      "The app's container cannot be held (%@); running without the check for another instance",
      lock->failure());
  return nullptr;
}

}  // namespace driver
