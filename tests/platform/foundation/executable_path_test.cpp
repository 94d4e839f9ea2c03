/*
 * Checks that executablePath names this test program by an absolute path, and that once looked up
 * it costs no further system calls.
 */
#include "foundation/executable_path.h"

#include <gtest/gtest.h>

#include "support/system_calls_of_child.h"

namespace foundation {
namespace {

TEST(ExecutablePathTest, IsTheRunningProgramAndIsLookedUpOnce) {
  EXPECT_EQ(executablePath().filename(), "foundation_tests");
  EXPECT_TRUE(executablePath().is_absolute());
  // The calls above have already looked the path up, so checking it here is expected to record no
  // system calls.
  const auto calls = quillstep::testing::systemCallsOf(
      [] {}, [] { return executablePath().filename() == "foundation_tests"; });
  ASSERT_TRUE(calls);
  EXPECT_TRUE(calls->empty());
}

}  // namespace
}  // namespace foundation
