// Reading a JavaScript bundle from its location, and what the runtime does when it cannot.
#pragma once

#include <string>
#include <variant>

#include "foundation/file_contents.h"
#include "foundation/ns_url.h"

namespace runtime {

struct BundleReadFailure {
  std::string reason;
};

// The whole regular file at a file URL (bundles may be several megabytes), or why it
// could not be read. Only file URLs are served: the platform has no development server.
// Never blocks: a FIFO, a device or a directory in the bundle's place is refused.
std::variant<foundation::FileBytes, BundleReadFailure> readBundleSource(
    const foundation::NSURL& location);

// Logs "Unable to load the JavaScript bundle from <url>: <reason>" and ends the process
// with SIGABRT, as a release app crashes when its bundle cannot be loaded; a bundle that
// keeps failing so is then caught by the crash-loop guard like any crashing bundle.
[[noreturn]] void abortOnUnloadableBundle(const foundation::NSURL& location,
                                          const BundleReadFailure& failure);

}  // namespace runtime
