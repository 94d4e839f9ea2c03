// Event sources joined to the main queue's loop: lines from a descriptor, and signals.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "dispatch/main_queue.h"

namespace dispatch {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What readLines collected: every line handed out, and whether the end callback ran.
struct Received {
  std::vector<std::string> lines;
  bool ended = false;
};

// Reads fd to its end on a queue of its own.
Received readLines(int fd) {
  // A fresh queue for each call; run() returns only once the end callback calls stop().
  MainQueue queue;
  Received got;
  queue.onLines(
      fd,
      [&](std::string line) {
        // Lines must arrive on the queue's own thread and never after the end.
        EXPECT_FALSE(got.ended) << "a line after the end";
        EXPECT_TRUE(queue.isCurrent());
        got.lines.push_back(std::move(line));
      },
      [&] {
        got.ended = true;
        queue.stop();
      });
  queue.run();
  return got;
}

// Loops because a single write may take only part of the text.
void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    ASSERT_GT(written, 0);
    text.remove_prefix(written);
  }
}

// F_GETFD returns -1 for a closed descriptor, so this shows whether the queue left the caller's
// descriptor open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(MainQueueLinesTest, PipeGivesLinesWrittenInPiecesThenTheEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The pieces come from another thread, so they can reach the reader separately: "tw" + "o\r\n"
  // makes "two", the next "\n" an empty line, and "three" has no break at all.
  std::thread writer([out = fds[1]] {
    for (const char* piece : {"one\ntw", "o\r\n", "\nthree"}) writeAll(out, piece);
    ::close(out);
  });

  const Received got = readLines(fds[0]);
  writer.join();

  // "three" arrives as a line even without a break, before the end callback.
  EXPECT_THAT(got.lines, ElementsAre("one", "two", "", "three"));
  EXPECT_TRUE(got.ended);
  EXPECT_TRUE(isOpen(fds[0])) << "the caller's descriptor stays the caller's";
  ::close(fds[0]);
}

TEST(MainQueueLinesTest, RegularFileIsReadAcrossManyChunks) {
  std::string path = testing::TempDir() + "dispatch_lines_XXXXXX";
  const int out = ::mkstemp(path.data());
  ASSERT_GE(out, 0);
  // A 200,000-byte line, so the file is read across many chunks and the line is joined from them.
  const std::string longLine(200'000, 'x');
  writeAll(out, "first\r\n" + longLine + "\nlast");
  ::close(out);
  const int in = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(in, 0);

  const Received got = readLines(in);

  EXPECT_THAT(got.lines, ElementsAre("first", longLine, "last"));
  EXPECT_TRUE(got.ended);
  EXPECT_TRUE(isOpen(in));
  ::close(in);
  ::unlink(path.c_str());
}

TEST(MainQueueLinesTest, DevNullAndABadDescriptorOnlyEnd) {
  const int devNull = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(devNull, 0);
  // -1 is not a descriptor at all; both cases give no lines, only the end.
  for (const int fd : {devNull, -1}) {
    const Received got = readLines(fd);
    EXPECT_THAT(got.lines, IsEmpty()) << "fd " << fd;
    EXPECT_TRUE(got.ended) << "fd " << fd;
  }
  ::close(devNull);
}

// A terminal is read through a descriptor opened anew, so the caller's stays blocking (a
// shell sharing the terminal would otherwise see non-blocking reads after we exit).
TEST(MainQueueLinesTest, TerminalGivesLinesUntilEndOfFileAndStaysBlocking) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    GTEST_SKIP() << "no pseudo-terminals here";
  }
  // The pseudo-terminal's reading side, opened with O_NOCTTY so it does not become the test's
  // controlling terminal.
  const int terminal = ::open(::ptsname(master), O_RDONLY | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  writeAll(master, "first\nsecond\n\x04");  // ^D at the start of a line ends the input

  const Received got = readLines(terminal);

  EXPECT_THAT(got.lines, ElementsAre("first", "second"));
  EXPECT_TRUE(got.ended);
  // The descriptor handed in still has O_NONBLOCK clear after it was read.
  EXPECT_EQ(::fcntl(terminal, F_GETFL) & O_NONBLOCK, 0);
  ::close(terminal);
  ::close(master);
}

TEST(MainQueueLinesTest, DestructionWhileReadingReleasesTheQueuesDescriptor) {
  int fds[2];
  // A socket pair, so send() with MSG_NOSIGNAL can report EPIPE instead of raising SIGPIPE.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  {
    MainQueue queue;
    queue.onLines(
        fds[0], [](std::string) {}, [] {});
    // A signal source as well, so destruction must release both kinds of source.
    queue.onSignal(SIGUSR2, [] {});
  }
  ::close(fds[0]);
  // With no reader left anywhere, the other end sees the connection gone.
  EXPECT_EQ(::send(fds[1], "x", 1, MSG_NOSIGNAL), -1);
  // EPIPE shows that no descriptor for the reading end is left open, so the queue kept no copy of
  // it.
  EXPECT_EQ(errno, EPIPE);
  ::close(fds[1]);
}

TEST(MainQueueSignalTest, HandlerRunsOnTheQueueWhenTheSignalArrives) {
  MainQueue queue;
  int calls = 0;
  bool onQueue = false;
  queue.onSignal(SIGUSR1, [&] {
    ++calls;
    onQueue = queue.isCurrent();
    queue.stop();
  });
  // Raised from a task inside run(), so the handler can only come on a later turn of the loop.
  queue.async([] { std::raise(SIGUSR1); });

  queue.run();

  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onQueue);
}

TEST(MainQueueSignalTest, InvalidSignalNumberThrows) {
  MainQueue queue;
  // -1 is no signal number; onSignal reports it by throwing std::system_error.
  EXPECT_THROW(queue.onSignal(-1, [] {}), std::system_error);
}

}  // namespace
}  // namespace dispatch
