/*
 * Extracts the launch URL from the system's launch options, answering null when no dictionary was
 * passed.
 */
#include "launch_options.h"

namespace uikit {

foundation::NSURLRef launchURL(const NSDictionaryRef& launchOptions) {
  if (!launchOptions) return nullptr;
  return foundation::as<foundation::NSURL>(
      launchOptions->objectForKey(UIApplicationLaunchOptionsURLKey));
}

}  // namespace uikit
