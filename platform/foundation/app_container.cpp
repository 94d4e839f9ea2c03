/*
 * Works out the app's container folder from environment variables and a bundle identifier. A fixed
 * user home wins outright; otherwise the data home, or HOME/.local/share, is joined with an
 * identifier that must be a single folder name. The identifier comes from the main bundle's info
 * dictionary, falling back on the executable's file name and then on the name the process was
 * invoked under.
 */
#include "foundation/app_container.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "foundation/executable_path.h"

namespace foundation {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string passwordFileHome() {
  // A fixed buffer: an entry needing more makes getpwuid_r fail, and the home is then empty.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return "";
  }
  return found->pw_dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// A name that stays one folder below its parent.
bool isFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

}  // namespace

ContainerEnvironment ContainerEnvironment::ofProcess() {
  ContainerEnvironment environment{environmentValue("CFFIXED_USER_HOME"),
                                   environmentValue("XDG_DATA_HOME"), environmentValue("HOME")};
  if (environment.home.empty()) environment.home = passwordFileHome();
  return environment;
}

std::filesystem::path appContainerPath(const ContainerEnvironment& environment,
                                       const std::string& bundleIdentifier) {
  // A fixed home is used as it is, without the bundle identifier, which is why it is checked
  // before the identifier.
  if (isAbsolute(environment.fixedUserHome)) return environment.fixedUserHome;
  if (!isFolderName(bundleIdentifier)) return {};
  std::filesystem::path dataHome;
  if (isAbsolute(environment.xdgDataHome)) {
    dataHome = environment.xdgDataHome;
  } else if (isAbsolute(environment.home)) {
    dataHome = std::filesystem::path(environment.home) / ".local" / "share";
  } else {
    return {};
  }
  return dataHome / bundleIdentifier;
}

std::string appBundleIdentifier(const NSBundle& bundle, const std::string& fallbackName) {
  if (auto identifier = as<NSString>(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"))) {
    if (isFolderName(identifier->UTF8String())) return identifier->UTF8String();
  }
  return fallbackName;
}

std::string mainBundleIdentifier() {
  std::string name = executablePath().filename().string();
  // When the executable's file name is no single folder name (empty, for instance), the invocation
  // name is used.
  if (!isFolderName(name)) name = program_invocation_short_name;
  return appBundleIdentifier(*NSBundle::mainBundle(), name);
}

std::filesystem::path processAppContainerPath() {
  return appContainerPath(ContainerEnvironment::ofProcess(), mainBundleIdentifier());
}

}  // namespace foundation
