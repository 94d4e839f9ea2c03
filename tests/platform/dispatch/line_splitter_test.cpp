/*
 * Tests LineSplitter on input given in chunks: feed returns the lines each chunk completes,
 * without their "\n" or "\r\n", and finish returns the unterminated remainder. A lone "\r" inside
 * a line is kept, but one at the very end of the input is dropped.
 */
#include "dispatch/line_splitter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dispatch {
namespace {

struct SplitCase {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<std::string> lines;
  // The unterminated tail that finish() should give; nullopt when the input ends with a line
  // break.
  std::optional<std::string> last;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class LineSplitterTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterTest, SplitsChunksIntoLines) {
  const SplitCase& c = GetParam();
  LineSplitter splitter;
  std::vector<std::string> lines;
  for (const auto& chunk : c.chunks) {
    for (auto& line : splitter.feed(chunk)) lines.push_back(line);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(splitter.finish(), c.last);
  EXPECT_EQ(splitter.finish(), std::nullopt) << "the last line is handed out once";
}

// In CrAndLfInDifferentChunks, the "\r" that ends one chunk and the "\n" that starts the next
// still make a single break, which gives "one" and leaves "two" for finish; the last argument
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplitterTest,
    testing::Values(SplitCase{"NoInput", {}, {}, std::nullopt},
                    SplitCase{"TerminatedLines", {"one\ntwo\n"}, {"one", "two"}, std::nullopt},
                    SplitCase{"CrLf", {"one\r\ntwo\r\n"}, {"one", "two"}, std::nullopt},
                    SplitCase{"EmptyLines", {"\n\r\n"}, {"", ""}, std::nullopt},
                    SplitCase{"LineAcrossChunks", {"o", "ne\ntw", "o"}, {"one"}, "two"},
                    SplitCase{"CrAndLfInDifferentChunks", {"one\r", "\ntwo"}, {"one"}, "two"},
                    SplitCase{"CrInsideLineStays", {"a\rb\n"}, {"a\rb"}, std::nullopt},
                    SplitCase{"UnterminatedLastLineLosesCr", {"one\ntwo\r"}, {"one"}, "two"}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dispatch
