// The app's process as the system runs it: it ends when told to, however busy it is, and
// one instance at a time runs on a container.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <fstream>

#include "e2e_app.h"

namespace quillstep::testing {
namespace {

constexpr auto kStartTimeout = 30s;
// The app waits a second for its main thread to take a signal; the rest is room for a slow
// machine.
constexpr auto kEndTimeout = 10s;

TEST(ProcessE2E, ABundleThatNeverReturnsStillEndsOnSIGTERMAndSIGINT) {
  for (const int signum : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signum));
    E2EApp app;
    std::ofstream(app.package() / "main.jsbundle", std::ios::trunc) << "while (true) {}\n";
    auto process = app.start();
    ASSERT_TRUE(process->waitForLine(runningFrom(app.package() / "main.jsbundle"), kStartTimeout))
        << process->output();
    process->signal(signum);
    const auto exit = process->wait(kEndTimeout);
    EXPECT_TRUE(exit.exited) << process->output();
    EXPECT_EQ(exit.status, 0);
  }
}

TEST(ProcessE2E, ASecondInstanceOnTheSameContainerIsRefusedUntilTheFirstIsGone) {
  E2EApp app;
  auto first = app.start();
  ASSERT_TRUE(first->waitForLine("=== main rendered ===", kStartTimeout)) << first->output();

  auto second = app.start();
  const auto refused = second->wait(kStartTimeout);
  EXPECT_TRUE(refused.exited && refused.status != 0) << second->output();
  EXPECT_NE(second->output().find("error: another instance of app.quillstep.host is running on " +
                                  app.container().string() + "\n"),
            std::string::npos)
      << second->output();

  const auto from = first->lineCount();
  first->send("open-url quillstep:///still-here");
  EXPECT_TRUE(first->waitForLine("^open-url handled: yes$", kStartTimeout, from))
      << first->output();

  // The hold goes with the process, even one that could not let go itself.
  first->signal(SIGKILL);
  EXPECT_EQ(first->wait(kStartTimeout).status, SIGKILL);
  auto next = app.start();
  ASSERT_TRUE(next->waitForLine("=== main rendered ===", kStartTimeout)) << next->output();
  next->send("terminate");
  EXPECT_EQ(next->wait(kStartTimeout).status, 0) << next->output();
}

}  // namespace
}  // namespace quillstep::testing
