// The app's container folder, the home of its Documents and Library folders. On iOS
// the system assigns it; here it comes from the environment:
//   $CFFIXED_USER_HOME when set and non-empty, else
//   ${XDG_DATA_HOME:-$HOME/.local/share}/<bundle identifier>.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/ns_bundle.h"

namespace foundation {

// The environment variables the container depends on; empty when unset.
struct ContainerEnvironment {
  std::string fixedUserHome;  // CFFIXED_USER_HOME
  std::string xdgDataHome;    // XDG_DATA_HOME
  std::string home;           // HOME, or the user's home folder when HOME is unset

  static ContainerEnvironment ofProcess();
};

// The container for an app with bundleIdentifier. A relative value is ignored, as the
// XDG rules ask, since it would depend on the current folder; empty when no absolute
// base remains, or when bundleIdentifier is not a single folder name.
std::filesystem::path appContainerPath(const ContainerEnvironment& environment,
                                       const std::string& bundleIdentifier);

// The bundle's CFBundleIdentifier when it is text that names one folder, else
// fallbackName (normally the executable's name).
std::string appBundleIdentifier(const NSBundle& bundle, const std::string& fallbackName);

// appBundleIdentifier for the main bundle, falling back on the executable's name.
std::string mainBundleIdentifier();

// The container of the running app.
std::filesystem::path processAppContainerPath();

}  // namespace foundation
