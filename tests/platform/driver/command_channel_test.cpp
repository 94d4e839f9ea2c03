/*
 * Tests the word-splitting helpers and CommandChannel, which maps a command name to a usage line
 * and a handler that takes the rest of the line. dispatchLine splits off the first word and runs
 * the matching handler, answering true. It answers false for blank lines and for unknown names,
 * and reports unknown names on standard error with the known names in order. Further tests cover
 * replacing a registration, the order of the help text, using the channel from inside a handler,
 * and registering from several threads while dispatching.
 */
#include "driver/command_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "driver/command_words.h"
#include "foundation/one_line_text.h"

namespace driver {
namespace {

using ::testing::ElementsAre;

TEST(CommandWordsTest, SplitsTheFirstWordFromTheTrimmedRest) {
  struct Case {
    std::string line, word, rest;
  };
  const Case cases[] = {
      {"reload", "reload", ""},
      {"  open-url  x://y  a=b \t", "open-url", "x://y  a=b"},
      {"\tterminate\t", "terminate", ""},
      {"", "", ""},
      {"   ", "", ""},
  };
  for (const auto& c : cases) {
    const auto [word, rest] = splitFirstWord(c.line);
    EXPECT_EQ(word, c.word) << c.line;
    EXPECT_EQ(rest, c.rest) << c.line;
  }
  EXPECT_THAT(splitWords(" a  b\tc "), ElementsAre("a", "b", "c"));
  EXPECT_TRUE(splitWords(" \t ").empty());
}

class CommandChannelTest : public ::testing::Test {
 protected:
  // Each recorded command appends name(arguments) to calls, so a test can read both the order of
  // calls and the arguments each one got.
  void record(const std::string& name) {
    channel.registerCommand(name, name + " — test command",
                            [this, name](const std::string& arguments) {
                              calls.push_back(name + "(" + arguments + ")");
                            });
  }

  CommandChannel channel;
  std::vector<std::string> calls;
};

TEST_F(CommandChannelTest, RunsTheNamedCommandWithTheRestOfTheLine) {
  record("reload");
  record("open-url");
  EXPECT_TRUE(channel.dispatchLine("open-url  quillstep:///a  k=v "));
  EXPECT_TRUE(channel.dispatchLine("reload"));
  EXPECT_THAT(calls, ElementsAre("open-url(quillstep:///a  k=v)", "reload()"));
}

TEST_F(CommandChannelTest, IgnoresEmptyLinesAndReportsUnknownCommands) {
  record("reload");
  record("terminate");
  ::testing::internal::CaptureStderr();
  // Blank lines answer false without writing anything; only the two unknown names appear in
  // errors.
  EXPECT_FALSE(channel.dispatchLine(""));
  EXPECT_FALSE(channel.dispatchLine(" \t "));
  EXPECT_FALSE(channel.dispatchLine("relod now"));
  EXPECT_FALSE(channel.dispatchLine("Reload"));  // names are case-sensitive
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(errors,
            "error: unknown command \"relod\" (known commands: reload, terminate)\n"
            "error: unknown command \"Reload\" (known commands: reload, terminate)\n");
}

TEST_F(CommandChannelTest, AnUnknownCommandIsEchoedCutAndEscaped) {
  record("reload");
  // The length 13 is given so the string keeps the NUL byte after "bad" and the bytes that follow
  // it.
  const std::string start("bad\0name\xFF\x1B[2J", 13);
  // At ten megabytes the name runs far past the echo limit.
  const std::string name = start + std::string(10 * 1024 * 1024, 'x');
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(channel.dispatchLine(name + " and more"));
  const std::string errors = ::testing::internal::GetCapturedStderr();

  // Each kept byte that is not printable text is written out as an escape. The limit still counts
  // raw bytes, so only kMaxLineValueBytes minus 13 x's follow the 13-byte start. The marker then
  // counts the bytes dropped from the name. The " and more" text is not part of the echoed name.
  EXPECT_EQ(errors, "error: unknown command \"bad\\x00name\\xFF\\x1B[2J" +
                        std::string(foundation::kMaxLineValueBytes - start.size(), 'x') +
                        "\u2026[cut, " +
                        std::to_string(name.size() - foundation::kMaxLineValueBytes) +
                        " bytes]\" (known commands: reload)\n");
}

TEST_F(CommandChannelTest, ALaterRegistrationReplacesTheEarlierOne) {
  record("reload");
  channel.registerCommand("reload", "reload — again",
                          [this](const std::string&) { calls.push_back("replacement"); });
  channel.dispatchLine("reload");
  EXPECT_THAT(calls, ElementsAre("replacement"));
  // Replacing a command also replaces its usage line, so the help text lists "reload" once.
  EXPECT_EQ(channel.helpText(), "reload — again\n");
}

TEST_F(CommandChannelTest, HelpTextListsEveryUsageByName) {
  record("terminate");
  record("help");
  // The help text is sorted by name rather than by registration order, so "help" comes before
  // "terminate".
  EXPECT_EQ(channel.helpText(), "help — test command\nterminate — test command\n");
}

TEST_F(CommandChannelTest, AHandlerMayUseTheChannelWhileItRuns) {
  // This test passes only if a handler can register a command and read the help text while its own
  // dispatch is still running.
  channel.registerCommand("outer", "outer", [this](const std::string&) {
    record("inner");
    calls.push_back(channel.helpText());
  });
  EXPECT_TRUE(channel.dispatchLine("outer"));
  EXPECT_TRUE(channel.dispatchLine("inner"));
  // The help text read inside "outer" already lists "inner", because "inner" was registered just
  // before the help text was read.
  EXPECT_THAT(calls, ElementsAre("inner — test command\nouter\n", "inner()"));
}

TEST_F(CommandChannelTest, RegistersFromManyThreadsWhileDispatching) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 50; ++i) {
        channel.registerCommand("c" + std::to_string(t) + "-" + std::to_string(i), "usage",
                                [](const std::string&) {});
      }
    });
  }
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 50; ++i) channel.dispatchLine("c0-0");
  for (auto& thread : threads) thread.join();
  ::testing::internal::GetCapturedStderr();
  // Once every thread has joined, all 200 registrations are in place, including the last one made
  // by thread 3.
  EXPECT_TRUE(channel.dispatchLine("c3-49"));
}

TEST(CommandChannelSharedTest, IsOneChannelForTheProcess) {
  EXPECT_EQ(&CommandChannel::shared(), &CommandChannel::shared());
}

}  // namespace
}  // namespace driver
