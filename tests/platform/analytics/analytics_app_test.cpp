/*
 * Tests AnalyticsApp's one-time configuration from a property-list file in a bundle folder, and
 * loadAnalyticsOptions reading that file. Each test gets a fresh temporary folder as its bundle
 * and clears the app's process-wide configured state before and after, so no test sees another's
 * configuration. The fixture's configure() captures stderr around configureFromBundle and checks
 * that every outcome logs exactly one line and that the line never holds the API key value. The
 * tests then match that line's wording against the result they expect.
 */
#include "analytics/analytics_app.h"

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/analytics_options.h"
#include "foundation/ns_bundle.h"
#include "foundation/property_list.h"

namespace analytics {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The API key value that configure() checks for; no log line may hold it, not even when a
// malformed file contains it.
constexpr const char* kSecret = "AIzaSecretKeyValue123";

foundation::id text(const std::string& value) {
  return std::make_shared<const foundation::NSString>(value);
}

// A complete configuration with all five keys; the failure cases remove or replace one entry to
// break it.
foundation::NSDictionary::Storage goodEntries() {
  return {{kAPIKeyKey, text(kSecret)},
          {kAppIDKey, text("1:1234:ios:abcd")},
          {kProjectIDKey, text("quillstep-project")},
          {kSenderIDKey, text("1234")},
          {kBundleIDKey, text("com.example.quillstep")}};
}

class AnalyticsAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configured flag outlives a test, so it is cleared here and in TearDown; without this, a
    // test that follows a successful configure would only see "already configured".
    AnalyticsApp::resetForTesting();
    std::string pattern = (std::filesystem::temp_directory_path() / "analytics-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the new folder's path.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    bundle = pattern;
  }
  void TearDown() override {
    AnalyticsApp::resetForTesting();
    std::filesystem::remove_all(bundle);
  }

  std::filesystem::path configurationFile() const { return bundle / kConfigurationFileName; }

  void writeEntries(foundation::NSDictionary::Storage entries) {
    ASSERT_TRUE(foundation::writePropertyListFile(
        configurationFile(), std::make_shared<const foundation::NSDictionary>(std::move(entries)),
        nullptr));
  }
  // Writes raw text rather than a property list, for the malformed case.
  void writeBytes(const std::string& bytes) { std::ofstream(configurationFile()) << bytes; }

  // The log of one configure, which must be one line.
  std::string configure() {
    ::testing::internal::CaptureStderr();
    AnalyticsApp::configureFromBundle(bundle);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_THAT(log, Not(HasSubstr(kSecret)));
    return log;
  }

  std::filesystem::path bundle;
};

TEST_F(AnalyticsAppTest, ConfiguresOnceFromTheFileInTheBundle) {
  writeEntries(goodEntries());
  EXPECT_FALSE(AnalyticsApp::isConfigured());

  EXPECT_THAT(configure(), HasSubstr("AnalyticsService configured for project quillstep-project "
                                     "(app 1:1234:ios:abcd, API key present)"));
  EXPECT_TRUE(AnalyticsApp::isConfigured());

  // A second configure does not configure again; it only logs that the service is already
  // configured.
  EXPECT_THAT(configure(), HasSubstr("AnalyticsService is already configured"));
  EXPECT_TRUE(AnalyticsApp::isConfigured());
}

TEST_F(AnalyticsAppTest, AnUnusableFileIsLoggedAndLeavesTheServiceUnconfigured) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::string problem;
  };
  // Each problem text names the file's full path, so the expected messages are built from it.
  const std::string path = configurationFile().string();
  // Returns a case writer that stores the good entries with one key removed.
  auto without = [this](const char* key) {
    return [this, key] {
      auto entries = goodEntries();
      entries.erase(key);
      writeEntries(entries);
    };
  };
  const Case cases[] = {
      {"missing", [] {}, "no configuration file at " + path},
      {"malformed",
       [this] { writeBytes(std::string("<plist><dict><key>API_KEY</key><string>") + kSecret); },
       path + " is not a valid property list"},
      {"not a dictionary",
       [this] {
         // ASSERT_TRUE inside this lambda returns only from the lambda, not from the test.
         ASSERT_TRUE(foundation::writePropertyListFile(
             configurationFile(), std::make_shared<const foundation::NSArray>(), nullptr));
       },
       path + " does not hold a dictionary"},
      {"no API key", without(kAPIKeyKey), path + " has no text under the required key API_KEY"},
      {"no sender", without(kSenderIDKey), path + " has no text under the required key SENDER_ID"},
      {"API key not text",
       [this] {
         auto entries = goodEntries();
         // A number under API_KEY counts as no text, so it gives the same message as a missing
         // key.
         entries[kAPIKeyKey] = foundation::NSNumber::numberWithLongLong(7);
         writeEntries(entries);
       },
       path + " has no text under the required key API_KEY"},
  };
  for (const auto& c : cases) {
    // Each case starts without a file; the "missing" case writes nothing and relies on this
    // removal.
    std::filesystem::remove(configurationFile());
    c.write();
    EXPECT_THAT(configure(), HasSubstr("AnalyticsService is not configured: " + c.problem))
        << c.name;
    EXPECT_FALSE(AnalyticsApp::isConfigured()) << c.name;
  }

  // Nothing was configured, so a good file later still configures.
  writeEntries(goodEntries());
  EXPECT_THAT(configure(), HasSubstr("AnalyticsService configured"));
}

TEST_F(AnalyticsAppTest, ReadsTheOptionsOfTheFile) {
  writeEntries(goodEntries());
  std::string problem;
  // When options is empty, problem holds the reason, which is printed if the assertion fails.
  const auto options = loadAnalyticsOptions(configurationFile(), &problem);
  ASSERT_TRUE(options.has_value()) << problem;
  EXPECT_EQ(options->apiKey, kSecret);
  EXPECT_EQ(options->appID, "1:1234:ios:abcd");
  EXPECT_EQ(options->projectID, "quillstep-project");
  EXPECT_EQ(options->senderID, "1234");
  EXPECT_EQ(options->bundleID, "com.example.quillstep");
}

TEST_F(AnalyticsAppTest, ConfigureLooksInTheMainBundle) {
  ::testing::internal::CaptureStderr();
  AnalyticsApp::configure();
  const std::string log = ::testing::internal::GetCapturedStderr();
  // configure() with no argument uses the main bundle; only the log's naming of the file there is
  // checked, whatever the outcome.
  const auto expected = foundation::NSBundle::mainBundle()->bundlePath() / kConfigurationFileName;
  EXPECT_THAT(log, HasSubstr(expected.string()));
}

}  // namespace
}  // namespace analytics
