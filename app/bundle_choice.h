// Which JavaScript bundle the UI runtime loads: the over-the-air bundle under
// ota/active in the documents folder while its stamp names this app version and it
// has not crash-looped, else the bundle shipped in the app package.
#pragma once

#include <memory>

#include "app/bundle_choice_platform.h"

namespace quillstep {

inline constexpr const char* kCrashCounterKey = "ota_consecutive_crashes";

class BundleChoice {
 public:
  explicit BundleChoice(std::shared_ptr<BundleChoicePlatform> platform);

  // Runs the whole choice afresh: the stored bundle's file URL, else the shipped
  // bundle's URL, or null when the package lacks it. Never fails.
  foundation::NSURLRef bundleLocation() const;

  // Sets the crash counter back to 0 and says so in the log. bundleLocation schedules
  // it on the main queue ten seconds after each choice of the stored bundle.
  static void crashCounterReset(BundleChoicePlatform& platform);

 private:
  std::shared_ptr<BundleChoicePlatform> platform_;
};

}  // namespace quillstep
