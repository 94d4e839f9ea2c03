/*
 * Loads the analytics options from a property-list file: it reads the file, requires a dictionary,
 * then copies the text under each of the five keys into an AnalyticsOptions. Any failure answers
 * none and, when the caller passed a problem string, sets it to a reason naming only the file and
 * key.
 */
#include "analytics_options.h"

#include <cerrno>
#include <utility>

#include "foundation/file_call_error.h"
#include "foundation/property_list.h"

namespace analytics {
namespace {

void say(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
}

}  // namespace

std::optional<AnalyticsOptions> loadAnalyticsOptions(const std::filesystem::path& file,
                                                     std::string* problem) {
  foundation::NSError error;
  const foundation::id contents = foundation::readPropertyListFile(file, &error);
  if (!contents) {
    // A missing file, a parse failure reported in the Cocoa domain and any other read error each
    // get their own reason.
    if (error.domain == foundation::NSPOSIXErrorDomain && error.code == ENOENT) {
      say(problem, "no configuration file at " + file.string());
    } else if (error.domain == foundation::NSCocoaErrorDomain) {
      say(problem, file.string() + " is not a valid property list");
    } else {
      say(problem, "cannot read " + file.string() + ": " + error.localizedDescription);
    }
    return std::nullopt;
  }
  const auto dictionary = foundation::as<foundation::NSDictionary>(contents);
  if (!dictionary) {
    say(problem, file.string() + " does not hold a dictionary");
    return std::nullopt;
  }

  AnalyticsOptions options;
  const std::pair<const char*, std::string*> fields[] = {
      {kAPIKeyKey, &options.apiKey},       {kAppIDKey, &options.appID},
      {kProjectIDKey, &options.projectID}, {kSenderIDKey, &options.senderID},
      {kBundleIDKey, &options.bundleID},
  };
  for (const auto& [key, field] : fields) {
    const auto text = foundation::as<foundation::NSString>(dictionary->objectForKey(key));
    // A value that is absent, not a string or empty fails the whole load; the first such key in
    // the listed order is the one reported.
    if (!text || text->UTF8String().empty()) {
      say(problem, file.string() + " has no text under the required key " + key);
      return std::nullopt;
    }
    *field = text->UTF8String();
  }
  return options;
}

}  // namespace analytics
