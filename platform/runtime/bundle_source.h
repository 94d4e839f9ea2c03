// Reading a JavaScript bundle from its location.
#pragma once

#include <string>
#include <variant>

#include "foundation/ns_url.h"

namespace runtime {

struct BundleReadFailure {
  std::string reason;
};

// The whole file at a file URL (bundles may be several megabytes), or why it could not
// be read. Only file URLs are served: the platform has no development server.
std::variant<std::string, BundleReadFailure> readBundleSource(const foundation::NSURL& location);

}  // namespace runtime
