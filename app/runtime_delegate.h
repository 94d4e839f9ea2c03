// The UI-runtime factory's delegate: it tells the runtime where the JavaScript
// bundle is, and leaves everything else to the base.
#pragma once

#include <memory>

#include "app/bundle_choice.h"
#include "runtime/runtime_factory_delegate_base.h"

namespace quillstep {

class RuntimeDelegate : public runtime::RuntimeFactoryDelegateBase {
 public:
  // The instance's own location when it has one, else bundleLocation().
  foundation::NSURLRef bundleLocationForInstance(
      const std::shared_ptr<const runtime::RuntimeInstance>& instance) override;
  // The bundle choice, run afresh on every call.
  foundation::NSURLRef bundleLocation() override;

  // The plain initialiser uses the running system's platform.
  RuntimeDelegate();
  explicit RuntimeDelegate(std::shared_ptr<BundleChoicePlatform> platform);

 private:
  // Not state: the platform the choice runs against. Nothing is kept between calls.
  BundleChoice choice_;
};

}  // namespace quillstep
