/*
 * Scans argv for "--open-url" followed by a value, keeping the last value that parses as a URL,
 * and wraps that URL as the launch options dictionary; bad or missing values are reported and
 * skipped.
 */
#include "driver/argument_launch_options.h"

#include <string_view>

#include "driver/command_output.h"

namespace driver {

uikit::NSDictionaryRef launchOptionsFromArguments(int argc, char** argv) {
  constexpr std::string_view kOpenURL = "--open-url";
  foundation::NSURLRef url;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr || kOpenURL != argv[i]) continue;
    // A flag in last place ends the scan, so a URL parsed earlier still stands.
    if (i + 1 >= argc || argv[i + 1] == nullptr) {
      printCommandError("--open-url needs a URL; launching without one");
      break;
    }
    const std::string text = argv[++i];
    if (auto parsed = foundation::NSURL::URLWithString(text)) {
      url = std::move(parsed);
    } else {
      printCommandError("not a valid URL: " + text + "; launching without it");
    }
  }
  if (!url) return nullptr;
  return std::make_shared<const foundation::NSDictionary>(
      foundation::NSDictionary::Storage{{uikit::UIApplicationLaunchOptionsURLKey, url}});
}

}  // namespace driver
