/*
 * Drives bridge mode: start takes the bundle location from the provider (null when there is none),
 * and both start and reload hand the runner whatever the load-source callback answers, or null
 * without one.
 */
#include "runtime/bridge.h"

namespace runtime {

Bridge::Bridge(BundleLocationProvider bundleLocationProvider, LoadSourceCallback loadSource,
               std::shared_ptr<ApplicationRunner> runner)
    : bundleLocationProvider_(std::move(bundleLocationProvider)),
      loadSource_(std::move(loadSource)),
      runner_(std::move(runner)) {}

void Bridge::start() {
  setBundleLocation(bundleLocationProvider_ ? bundleLocationProvider_() : nullptr);
  loadJavaScript();
}

void Bridge::reload() { loadJavaScript(); }

void Bridge::loadJavaScript() {
  // When a callback is set, shared_from_this needs the bridge to be owned by a shared_ptr already.
  runner_->scheduleLoad(loadSource_ ? loadSource_(shared_from_this()) : nullptr);
}

}  // namespace runtime
