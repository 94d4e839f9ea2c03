/*
 * Keeps the process-wide analytics configuration: configure passes the main bundle's path to
 * configureFromBundle, which loads the options file once and logs the outcome, while isConfigured
 * and resetForTesting read or clear the stored options. All four take the same mutex, so after a
 * success later configure calls only log and return, whereas a failed load leaves the options
 * empty and a later call tries again.
 */
#include "analytics_app.h"

#include <mutex>
#include <optional>
#include <string>

#include "analytics_options.h"
#include "foundation/ns_bundle.h"
#include "foundation/ns_log.h"

namespace analytics {
namespace {

struct Configuration {
  std::mutex mutex;
  std::optional<AnalyticsOptions> options;
};

Configuration& configuration() {
  // Allocated and never destroyed, so it stays usable during static destruction.
  static auto* instance = new Configuration();
  return *instance;
}

}  // namespace

void AnalyticsApp::configure() {
  configureFromBundle(foundation::NSBundle::mainBundle()->bundlePath());
}

void AnalyticsApp::configureFromBundle(const std::filesystem::path& bundlePath) {
  auto& current = configuration();
  std::lock_guard lock(current.mutex);
  if (current.options) {
    foundation::NSLog("AnalyticsService is already configured; configure does nothing");
    return;
  }
  std::string problem;
  current.options = loadAnalyticsOptions(bundlePath / kConfigurationFileName, &problem);
  if (!current.options) {
    foundation::NSLog("AnalyticsService is not configured: %@", problem);
    return;
  }
  // The API key is a secret: the log only says that there is one.
  foundation::NSLog("AnalyticsService configured for project %@ (app %@, API key present)",
                    current.options->projectID, current.options->appID);
}

bool AnalyticsApp::isConfigured() {
  auto& current = configuration();
  std::lock_guard lock(current.mutex);
  return current.options.has_value();
}

void AnalyticsApp::resetForTesting() {
  auto& current = configuration();
  std::lock_guard lock(current.mutex);
  current.options.reset();
}

}  // namespace analytics
