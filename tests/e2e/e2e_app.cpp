/*
 * Builds the throwaway app for end-to-end tests. The built app folder is copied into a temporary
 * root next to an empty container. Stored bundles are written under the container's active folder,
 * and the crash counter is read back from the app's preferences file. The copied binary is started
 * with its home set to the container, and each test's files stay inside that temporary root.
 */
#include "e2e_app.h"

#include <fstream>
#include <regex>

#include "foundation/ns_url.h"
#include "foundation/ns_user_defaults.h"

namespace quillstep::testing {

namespace fs = std::filesystem;

E2EApp::E2EApp()
    : package_(root_.path() / "Quillstep.app"), container_(root_.path() / "container") {
  // Copied, so that tests may delete files such as main.jsbundle without touching the built app.
  fs::copy(appFolder(), package_, fs::copy_options::recursive);
  fs::create_directories(container_);
}

void E2EApp::putStoredBundle(const std::string& sampleFolder) const {
  fs::create_directories(activeFolder());
  // overwrite_existing lets a sample replace files already placed in the active folder.
  fs::copy(samplesFolder() / sampleFolder, activeFolder(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void E2EApp::putStoredBundle(const std::string& bundle, const std::string& stamp) const {
  fs::create_directories(activeFolder());
  std::ofstream(activeFolder() / "index.bundle") << bundle;
  std::ofstream(activeFolder() / "native-version.txt") << stamp;
}

std::int64_t E2EApp::crashCounter() const {
  // Read from the preferences file on disk, so the value is whatever the last process wrote.
  return foundation::NSUserDefaults(container_ / "Library/Preferences/app.quillstep.host.plist")
      .integerForKey("ota_consecutive_crashes");
}

std::unique_ptr<AppProcess> E2EApp::start(const std::vector<std::string>& args) const {
  return std::make_unique<AppProcess>(package_ / "Quillstep", args,
                                      std::map<std::string, std::string>{
                                          {"CFFIXED_USER_HOME", container_.string()},
                                      });
}

std::string runningFrom(const fs::path& bundle) {
  const auto url = foundation::NSURL::fileURLWithPath(bundle.string())->absoluteString();
  // The result is used as a regex by waitForLine, so metacharacters in the URL are escaped; for
  // example, the dot in "index.bundle" becomes "\.".
  return "Running \"main\" from " +
         std::regex_replace(url, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

}  // namespace quillstep::testing
