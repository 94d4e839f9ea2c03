/*
 * Reads a bundle only from a file URL and reports the read error's localized description as the
 * failure; an unloadable bundle is logged with its URL and reason before the process aborts.
 */
#include "runtime/bundle_source.h"

#include <cstdlib>

#include "foundation/file_contents.h"
#include "foundation/ns_log.h"

namespace runtime {

std::variant<foundation::FileBytes, BundleReadFailure> readBundleSource(
    const foundation::NSURL& location) {
  // Any other scheme fails before the file system is touched.
  if (!location.isFileURL()) return BundleReadFailure{"not a file URL"};
  foundation::FileBytes source;
  foundation::NSError error;
  if (!foundation::readRegularFile(location.path(), &source, &error)) {
    return BundleReadFailure{error.localizedDescription};
  }
  return source;
}

void abortOnUnloadableBundle(const foundation::NSURL& location, const BundleReadFailure& failure) {
  foundation::NSLog("Unable to load the JavaScript bundle from %@: %@", location.absoluteString(),
                    failure.reason);
  std::abort();
}

}  // namespace runtime
