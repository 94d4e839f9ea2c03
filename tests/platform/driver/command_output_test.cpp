/*
 * Checks that printCommandError writes "error: " and the message as one line. Newlines, NUL and
 * invalid UTF-8 bytes are escaped, and a long message is cut with a count of the bytes dropped.
 */
#include "driver/command_output.h"

#include <gtest/gtest.h>

#include <string>

namespace driver {
namespace {

std::string errorLine(const std::string& message) {
  ::testing::internal::CaptureStderr();
  printCommandError(message);
  return ::testing::internal::GetCapturedStderr();
}

TEST(PrintCommandErrorTest, WritesOneBoundedEscapedLine) {
  EXPECT_EQ(errorLine("not a valid URL: x\ny"), "error: not a valid URL: x\\ny\n");
  // \xC3 followed by "(" is not valid UTF-8, so that byte is escaped while "(" is kept as it is.
  EXPECT_EQ(errorLine(std::string("got: a\0b\xC3(", 10)), "error: got: a\\x00b\\xC3(\n");

  // Cut by its own bytes first, then each kept byte that is no text written out.
  const std::string prefix = "expected key=value, got: ";
  // A lone \xE9 is never valid UTF-8, so every kept byte becomes a four-character escape.
  const std::string message = prefix + std::string(1024 * 1024, '\xE9');
  std::string kept = prefix;
  // The limit applies to the message's own bytes before escaping. The kept part is therefore the
  // prefix plus kMaxCommandErrorBytes minus the prefix size in escaped bytes.
  for (std::size_t i = prefix.size(); i < kMaxCommandErrorBytes; ++i) kept += "\\xE9";
  EXPECT_EQ(errorLine(message), "error: " + kept + "\u2026[cut, " +
                                    std::to_string(message.size() - kMaxCommandErrorBytes) +
                                    " bytes]\n");
}

}  // namespace
}  // namespace driver
