/*
 * On start and on reload alike, the host asks the provider again and schedules the runner's load
 * with the resulting location.
 */
#include "runtime/runtime_host.h"

namespace runtime {

RuntimeHost::RuntimeHost(BundleLocationProvider bundleLocationProvider,
                         std::shared_ptr<ApplicationRunner> runner)
    : bundleLocationProvider_(std::move(bundleLocationProvider)), runner_(std::move(runner)) {}

void RuntimeHost::start() {
  refreshBundleLocation();
  runner_->scheduleLoad(bundleLocation_);
}

void RuntimeHost::reload() {
  refreshBundleLocation();
  runner_->scheduleLoad(bundleLocation_);
}

void RuntimeHost::refreshBundleLocation() {
  // A missing provider or a null answer leaves bundleLocation_ as it was.
  if (auto location = bundleLocationProvider_ ? bundleLocationProvider_() : nullptr) {
    bundleLocation_ = std::move(location);
  }
}

}  // namespace runtime
