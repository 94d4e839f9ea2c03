/*
 * Tests NSLogFormat, which fills %@ with texts and %d with 64-bit integers. It also tests NSLog
 * and NSLogv, which write one line to standard error: a timestamp, the process name, the process
 * id and the thread id, then the message. The formatting tables cover %% escapes, placeholders
 * left as written, arguments never read as a format, and the cutting of long texts. The logging
 * tests send standard error into a temporary file through StandardErrorCapture and match each line
 * against kLinePrefix. Control characters and ill-formed bytes must come out escaped, and lines
 * from eight threads must not interleave.
 */
#include "foundation/ns_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace foundation {
namespace {

struct FormatCase {
  std::string format;
  std::vector<NSLogArgument> args;
  std::string expected;
};

TEST(NSLogFormatTest, SubstitutesTextsAndIntegers) {
  // The int64 minimum is written as -9223372036854775807 - 1 because the positive literal does not
  // fit. An empty text argument leaves nothing between the quotes.
  const FormatCase cases[] = {
      {"[OTA] Active bundle stamp %@ does not match binary %@. Falling back.",
       {"1.4", "(unknown)"},
       "[OTA] Active bundle stamp 1.4 does not match binary (unknown). Falling back."},
      {"[OTA] Crash loop detected (%d crashes). Deleting OTA bundle.",
       {std::int64_t{7}},
       "[OTA] Crash loop detected (7 crashes). Deleting OTA bundle."},
      {"%d %d",
       {std::int64_t{-9223372036854775807 - 1}, std::int64_t{0}},
       "-9223372036854775808 0"},
      {"[OTA] App stable \u2014 crash counter reset",
       {},
       "[OTA] App stable \u2014 crash counter reset"},
      {"stamp '%@'", {""}, "stamp ''"},
      {"100%% sure", {}, "100% sure"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(NSLogFormat(c.format, c.args), c.expected);
  }
}

TEST(NSLogFormatTest, ArgumentsAreNeverReadAsAFormat) {
  EXPECT_EQ(NSLogFormat("stamp %@ vs %@", {"%@ %d %% %n", "1.4"}), "stamp %@ %d %% %n vs 1.4");
}

TEST(NSLogFormatTest, CutsEachLongTextBetweenCharacters) {
  const std::string a1023(1023, 'a');
  // The first text is 100 KiB: 1024 bytes are kept and the marker counts 101376 cut bytes (102400
  // - 1024). After 1023 bytes, a two-byte character would straddle the 1024 limit, so it is cut
  // whole and the marker reports 2 bytes. A single-byte letter fits exactly.
  const FormatCase cases[] = {
      {"stamp %@ vs %@",
       {std::string(100 * 1024, 'x'), "1.4.0"},
       "stamp " + std::string(1024, 'x') + "\u2026[cut, 101376 bytes] vs 1.4.0"},
      {"stamp %@", {a1023 + "\xC3\xA9"}, "stamp " + a1023 + "\u2026[cut, 2 bytes]"},
      {"stamp %@", {a1023 + "b"}, "stamp " + a1023 + "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.substr(c.expected.size() - 20));
    EXPECT_EQ(NSLogFormat(c.format, c.args), c.expected);
  }
}

TEST(NSLogFormatTest, PlaceholdersWithoutAMatchingArgumentStayAsWritten) {
  // Each placeholder takes the next argument. An argument of the wrong kind is used up but its
  // placeholder stays, so "%@ %@" with an integer then "b" gives "%@ b". Extra arguments are
  // ignored.
  const FormatCase cases[] = {
      {"a %@ b %d", {}, "a %@ b %d"},
      {"%@ and %@", {"one"}, "one and %@"},
      {"%d", {"text"}, "%d"},                     // wrong kind
      {"%@ %@", {std::int64_t{1}, "b"}, "%@ b"},  // each placeholder takes the next one
      {"%s %x %", {"unused"}, "%s %x %"},         // not placeholders here
      {"%@", {"x", "extra"}, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(NSLogFormat(c.format, c.args), c.expected);
  }
}

// Sends standard error to a file while it lives; text() answers what was written.
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nslog-XXXXXX").string();
    // mkstemp fills in the X's and opens the new file. Only the name is kept once a second,
    // appending descriptor is open.
    const int fd = ::mkstemp(pattern.data());
    path_ = pattern;
    // O_APPEND, so that concurrent writes land one after another, as on a terminal.
    const int appendFd = ::open(pattern.c_str(), O_WRONLY | O_APPEND);
    ::close(fd);
    // Keeps the real standard error so that restore() can put it back.
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(appendFd, STDERR_FILENO);
    ::close(appendFd);
  }
  ~StandardErrorCapture() {
    restore();
    std::filesystem::remove(path_);
  }
  // Restores standard error before reading, so nothing written during or after the read lands in
  // the file.
  std::string text() {
    restore();
    std::ifstream file(path_);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }

 private:
  void restore() {
    // Guarded by saved_, so text() and the destructor may both call it; only the first call
    // restores.
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path path_;
  int saved_ = -1;
};

// The GNU short program name, which each line must show.
std::string processName() { return program_invocation_short_name; }

// Date and time with milliseconds, then name[pid:tid] and a space. The three groups capture the
// name, the pid and the thread id.
const std::regex kLinePrefix(
    R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} (.+?)\[(\d+):(\d+)\] )");

TEST(NSLogTest, WritesOneLineWithTimeProcessAndThread) {
  StandardErrorCapture capture;
  NSLog("[OTA] Crash loop detected (%d crashes). Deleting OTA bundle.", std::int64_t{3});
  const std::string text = capture.text();

  std::smatch match;
  ASSERT_TRUE(std::regex_search(text, match, kLinePrefix)) << text;
  EXPECT_EQ(match[1], processName());
  EXPECT_EQ(match[2], std::to_string(::getpid()));
  EXPECT_EQ(match[3], std::to_string(::gettid()));
  EXPECT_EQ(match.suffix(), "[OTA] Crash loop detected (3 crashes). Deleting OTA bundle.\n");
}

TEST(NSLogTest, ControlCharactersAndIllFormedBytesAreWrittenOut) {
  // A newline inside an argument becomes backslash and n, so one argument cannot forge a second
  // log line. Other control bytes and ill-formed UTF-8 become \xNN, while a tab stays. In the cut
  // case, 1024 raw bytes are kept, so one newline survives escaped and the marker reports 1 byte.
  const FormatCase cases[] = {
      {"stamp %@",
       {"1.4\n2026-01-01 00:00:00.000 Quillstep[1:1] [OTA] forged"},
       "stamp 1.4\\n2026-01-01 00:00:00.000 Quillstep[1:1] [OTA] forged"},
      {"first\r\nsecond", {}, "first\\r\\nsecond"},
      {"bell\a escape\x1b[31m nul%@ del\x7f",
       {std::string("\0", 1)},
       "bell\\x07 escape\\x1B[31m nul\\x00 del\\x7F"},
      {"tab\tstays", {}, "tab\tstays"},
      {"stamp %@",
       {"latin1 caf\xE9, cut off \xE2\x82"},
       "stamp latin1 caf\\xE9, cut off \\xE2\\x82"},
      // cut before escaping: the limit counts the value's own bytes
      {"stamp %@",
       {std::string(1023, 'a') + "\n\n"},
       "stamp " + std::string(1023, 'a') + "\\n\u2026[cut, 1 bytes]"},
      {"[OTA] App stable \u2014 crash counter reset",
       {},
       "[OTA] App stable \u2014 crash counter reset"},
  };
  StandardErrorCapture capture;
  // All cases are logged first; the captured text is then split into lines and matched in order.
  for (const auto& c : cases) NSLogv(c.format, c.args);
  std::istringstream lines(capture.text());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, kLinePrefix)) << line;
    EXPECT_EQ(match.suffix(), c.expected);
  }
  std::string extra;
  EXPECT_FALSE(std::getline(lines, extra)) << extra;  // one line per call
}

TEST(NSLogTest, LinesFromManyThreadsDoNotInterleave) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 200;
  StandardErrorCapture capture;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < kLinesEach; ++i) {
          NSLog("thread %d line %d of a message long enough to be split", std::int64_t{t},
                std::int64_t{i});
        }
      });
    }
  }
  std::istringstream lines(capture.text());
  // Each line must match in full. A line split by another thread's write would break one end of
  // the pattern.
  const std::regex whole(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} .+\[\d+:\d+\] )"
                         R"(thread \d line \d+ of a message long enough to be split$)");
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    ASSERT_TRUE(std::regex_match(line, whole)) << line;
  }
  // 8 threads times 200 lines gives 1600, so no line was lost or merged.
  EXPECT_EQ(count, kThreads * kLinesEach);
}

}  // namespace
}  // namespace foundation
