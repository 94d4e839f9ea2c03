// The watch blocks signals and may end the process, so each case runs in a child process
// of its own (a death test, also when the case expects the process to go on).
#include "dispatch/termination_signals.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "dispatch/main_queue.h"
#include "foundation/ns_log.h"

namespace dispatch {
namespace {

using namespace std::chrono_literals;

constexpr auto kGrace = 50ms;

class TerminationSignalsTest : public ::testing::Test {
 protected:
  // The child runs this test alone in a fresh process, with no thread of gtest's own.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The queue takes the signal in time: the handler runs there, and the process lives on past
// the grace period to end as it would have.
[[noreturn]] void takeSignalOnAFreeQueue(int signum) {
  MainQueue queue;
  {
    const TerminationSignals signals(
        queue,
        [&queue] {
          foundation::NSLog("handler on the queue: %@",
                            std::string(queue.isCurrent() ? "yes" : "no"));
          queue.stop();
        },
        kGrace, 3);
    queue.async([signum] { ::kill(::getpid(), signum); });
    queue.run();
    std::this_thread::sleep_for(kGrace * 4);
  }
  foundation::NSLog("lived on");
  std::exit(0);
}

// The queue is busy for good: the process ends with the given status all the same.
[[noreturn]] void signalABusyQueue(int signum) {
  MainQueue queue;
  const TerminationSignals signals(
      queue, [] { foundation::NSLog("handler ran"); }, kGrace, 3);
  queue.async([signum] {
    ::kill(::getpid(), signum);
    for (;;) ::pause();
  });
  queue.run();
  std::exit(0);
}

TEST_F(TerminationSignalsTest, AQueueThatTakesTheSignalRunsTheHandlerAndTheProcessGoesOn) {
  for (const int signum : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(takeSignalOnAFreeQueue(signum), ::testing::ExitedWithCode(0),
                "handler on the queue: yes.*lived on")
        << strsignal(signum);
  }
}

TEST_F(TerminationSignalsTest, ABusyQueueEndsTheProcessWithTheGivenStatus) {
  for (const int signum : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(signalABusyQueue(signum), ::testing::ExitedWithCode(3), "") << strsignal(signum);
  }
}

}  // namespace
}  // namespace dispatch
