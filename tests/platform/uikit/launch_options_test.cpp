/*
 * Checks that launchURL answers null for null options, for options without the URL key, and for a
 * URL key that holds a string rather than an NSURL.
 */
#include "uikit/launch_options.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

TEST(LaunchOptionsTest, LaunchURLIgnoresOptionsWithoutOne) {
  EXPECT_EQ(launchURL(nullptr), nullptr);
  EXPECT_EQ(launchURL(std::make_shared<const foundation::NSDictionary>()), nullptr);
  const auto notAURL =
      std::make_shared<const foundation::NSDictionary>(foundation::NSDictionary::Storage{
          {UIApplicationLaunchOptionsURLKey, std::make_shared<const foundation::NSString>("x:y")}});
  EXPECT_EQ(launchURL(notAURL), nullptr);
}

}  // namespace
}  // namespace uikit
