/*
 * Answers the runtime's bundle-location questions, preferring an instance's own location and
 * otherwise running the bundle choice afresh.
 */
#include "app/runtime_delegate.h"

#include "app/system_bundle_choice_platform.h"

namespace quillstep {

RuntimeDelegate::RuntimeDelegate() : RuntimeDelegate(systemBundleChoicePlatform()) {}

RuntimeDelegate::RuntimeDelegate(std::shared_ptr<BundleChoicePlatform> platform)
    : choice_(std::move(platform)) {}

foundation::NSURLRef RuntimeDelegate::bundleLocationForInstance(
    const std::shared_ptr<const runtime::RuntimeInstance>& instance) {
  // A null instance, or one without its own location, falls through to the choice.
  if (auto own = instance ? instance->bundleLocation() : nullptr) return own;
  return bundleLocation();
}

foundation::NSURLRef RuntimeDelegate::bundleLocation() { return choice_.bundleLocation(); }

}  // namespace quillstep
