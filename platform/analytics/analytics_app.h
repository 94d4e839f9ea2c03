// The analytics, crash-reporting and push-messaging service, configured once per process
// at launch from its configuration file in the app package (see analytics_options.h).
// A missing or unusable file is logged and the launch goes on without the service.
#pragma once

#include <filesystem>

namespace analytics {

class AnalyticsApp {
 public:
  // Configures the service from the main bundle's configuration file.
  static void configure();
  // The same, from the configuration file in the app package at bundlePath.
  static void configureFromBundle(const std::filesystem::path& bundlePath);
  // Whether a configure has succeeded. Once it has, later calls do nothing.
  static bool isConfigured();

  // Only for tests: forgets the configuration, so the next configure runs again.
  static void resetForTesting();
};

}  // namespace analytics
