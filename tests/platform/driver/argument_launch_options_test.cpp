/*
 * Checks how launchOptionsFromArguments turns command-line arguments into launch options and error
 * lines on standard error. Each case builds a null-terminated argv with a program name in front
 * and captures standard error around the call. It then checks that the options are either null or
 * hold exactly one entry whose launch URL matches. It also checks that any error is a single line
 * starting with the expected text.
 */
#include "driver/argument_launch_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/launch_options.h"

namespace driver {
namespace {

struct Case {
  std::vector<std::string> arguments;  // after the program's name
  const char* url;                     // the launch URL expected, or null for no options
  const char* error;                   // the start of the error line expected, or null
};

TEST(ArgumentLaunchOptionsTest, FromTheCommandLine) {
  // The last --open-url that parses wins. A later bad URL keeps the earlier good one but is still
  // reported. A URL given without the flag is ignored.
  const Case cases[] = {
      {{}, nullptr, nullptr},
      {{"--verbose", "quillstep:///a"}, nullptr, nullptr},
      {{"--open-url", "quillstep:///settings?x=1"}, "quillstep:///settings?x=1", nullptr},
      {{"--open-url", "quillstep:///a", "--open-url", "quillstep:///b"}, "quillstep:///b", nullptr},
      {{"--open-url", "not a url"}, nullptr, "error: not a valid URL: not a url"},
      {{"--open-url", "quillstep:///a", "--open-url", "%%"},
       "quillstep:///a",
       "error: not a valid URL: %%"},
      {{"--open-url"}, nullptr, "error: --open-url needs a URL"},
  };
  for (const auto& c : cases) {
    // storage owns the strings, and argv is filled only once storage is final. Filling it earlier
    // would let the insert move the strings and leave argv pointing at old buffers.
    std::vector<std::string> storage = {"Quillstep"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage) argv.push_back(argument.data());
    // A trailing null ends argv, as it does for main.
    argv.push_back(nullptr);
    // The printed arguments label each failure with the case that caused it.
    const std::string described = ::testing::PrintToString(c.arguments);

    ::testing::internal::CaptureStderr();
    const auto options = launchOptionsFromArguments(static_cast<int>(storage.size()), argv.data());
    const std::string errors = ::testing::internal::GetCapturedStderr();

    if (c.url) {
      ASSERT_NE(options, nullptr) << described;
      EXPECT_EQ(options->count(), 1u) << described;
      ASSERT_NE(uikit::launchURL(options), nullptr) << described;
      EXPECT_EQ(uikit::launchURL(options)->absoluteString(), c.url) << described;
    } else {
      EXPECT_EQ(options, nullptr) << described;
    }
    if (c.error) {
      EXPECT_THAT(errors, ::testing::StartsWith(c.error)) << described;
      // Exactly one newline proves the error stayed on one line.
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << described;
    } else {
      EXPECT_EQ(errors, "") << described;
    }
  }
}

}  // namespace
}  // namespace driver
