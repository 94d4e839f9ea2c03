// The analytics, crash-reporting and push-messaging service's own configuration: a
// property list in the app package that names the app's project on the service.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace analytics {

// The configuration file's name in the app package.
inline constexpr const char* kConfigurationFileName = "AnalyticsService-Info.plist";

// The keys the configuration file must have, each with text.
inline constexpr const char* kAPIKeyKey = "API_KEY";
inline constexpr const char* kAppIDKey = "APP_ID";
inline constexpr const char* kProjectIDKey = "PROJECT_ID";
inline constexpr const char* kSenderIDKey = "SENDER_ID";
inline constexpr const char* kBundleIDKey = "BUNDLE_ID";

struct AnalyticsOptions {
  std::string apiKey;  // a secret: never log it
  std::string appID;
  std::string projectID;
  std::string senderID;
  std::string bundleID;
};

// The options in the configuration file at file. When it is missing, unreadable, no
// property-list dictionary, or lacks text under one of the keys, answers none and says
// why in *problem (a text without any of the file's values).
std::optional<AnalyticsOptions> loadAnalyticsOptions(const std::filesystem::path& file,
                                                     std::string* problem);

}  // namespace analytics
