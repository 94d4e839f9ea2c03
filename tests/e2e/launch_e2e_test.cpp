// The built app, run as a person would: it shows the root "main", picks its bundle
// under the crash-loop guard and ends cleanly when told to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e_app.h"

namespace quillstep::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kStartTimeout = 30s;

TEST(LaunchE2E, ShowsTheShippedRootAndEndsCleanlyWhenTold) {
  for (int signum : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signum));
    E2EApp app;
    auto process = app.start();
    ASSERT_TRUE(process->waitForLine(runningFrom(app.package() / "main.jsbundle"), kStartTimeout))
        << process->output();
    ASSERT_TRUE(process->waitForLine("=== main rendered ===", kStartTimeout));
    ASSERT_TRUE(process->waitForLine(kShipped, kStartTimeout)) << process->output();
    EXPECT_TRUE(process->waitForLine("UIWindow \\(key\\)", 1s));
    process->signal(signum);
    auto exit = process->wait(kStartTimeout);
    EXPECT_TRUE(exit.exited) << process->output();
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(app.crashCounter(), 0);
  }
}

// What the app's log accounts for: each run of the stored bundle raised the crash
// counter by one and each reset set it back to 0. Both are logged after their write, on
// the main thread and so in order; once the app has ended, its log tells the counter
// exactly, however slow the machine was.
struct LoggedCounter {
  int storedRuns = 0;
  std::int64_t counter = 0;
};

LoggedCounter counterFromLog(const std::string& output, const std::string& storedRunPattern) {
  const std::regex storedRun(storedRunPattern);
  LoggedCounter logged;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, storedRun)) {
      ++logged.storedRuns;
      ++logged.counter;
    } else if (line.find("[OTA] App stable") != std::string::npos) {
      logged.counter = 0;
    }
  }
  return logged;
}

TEST(LaunchE2E, RunsTheStoredBundleWhenItsStampMatches) {
  E2EApp app;
  app.putStoredBundle("ota");
  const auto storedRun = runningFrom(app.activeFolder() / "index.bundle");
  auto process = app.start();
  ASSERT_TRUE(process->waitForLine(storedRun, kStartTimeout)) << process->output();
  ASSERT_TRUE(process->waitForLine(kOverTheAir, kStartTimeout)) << process->output();

  // A reload asks again, and counts again.
  const auto before = process->lineCount();
  process->send("reload");
  ASSERT_TRUE(process->waitForLine(kOverTheAir, kStartTimeout, before));

  // Ended before its reset ran, a choice leaves the counter raised: two, unless the
  // machine was slow enough for a reset to run first, which the log then shows.
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kStartTimeout).status, 0);
  const auto logged = counterFromLog(process->output(), storedRun);
  EXPECT_EQ(logged.storedRuns, 2) << process->output();
  EXPECT_EQ(app.crashCounter(), logged.counter) << process->output();
}

TEST(LaunchE2E, AMismatchingStampRemovesTheStoredBundle) {
  E2EApp app;
  app.putStoredBundle("AppRegistry.registerComponent('main', function () { return 'x'; });",
                      "1.3.9\n");
  auto process = app.start();
  ASSERT_TRUE(process->waitForLine(
      "\\[OTA\\] Active bundle stamp 1\\.3\\.9 does not match binary 1\\.4\\.0\\. Falling back\\.$",
      kStartTimeout))
      << process->output();
  ASSERT_TRUE(process->waitForLine(kShipped, kStartTimeout));
  EXPECT_FALSE(fs::exists(app.activeFolder()));
  EXPECT_TRUE(fs::exists(app.container() / "Documents/ota"));
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kStartTimeout).status, 0);
}

// Marks a file immutable, so that not even root can remove the folder holding it;
// answers false where the file system or the process's rights do not allow it.
bool setImmutable(const fs::path& file, bool immutable) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

TEST(LaunchE2E, AFolderThatCannotBeRemovedStillFallsBackToTheShippedBundle) {
  E2EApp app;
  app.putStoredBundle("ota-crashing");
  std::ofstream(app.activeFolder() / "native-version.txt") << "0.9.0\n";
  const auto pinned = app.activeFolder() / "index.bundle";
  if (!setImmutable(pinned, true)) GTEST_SKIP() << "cannot make a file immutable here";
  auto process = app.start();
  const bool fellBack = process->waitForLine(kShipped, kStartTimeout).has_value();
  process->signal(SIGTERM);
  const auto exit = process->wait(kStartTimeout);
  setImmutable(pinned, false);
  EXPECT_TRUE(fellBack) << process->output();
  EXPECT_TRUE(exit.exited && exit.status == 0) << process->output();
  EXPECT_TRUE(fs::exists(pinned));
  EXPECT_NE(process->output().find("does not match binary 1.4.0"), std::string::npos);
}

// A stored bundle that throws while it loads crashes three launches in a row; the
// fourth removes it and runs the shipped bundle.
TEST(LaunchE2E, TheCrashLoopGuardRemovesABundleThatKeepsCrashing) {
  E2EApp app;
  app.putStoredBundle("ota-crashing");
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    auto process = app.start();
    auto exit = process->wait(kStartTimeout);
    EXPECT_FALSE(exit.exited) << process->output();
    EXPECT_EQ(exit.status, SIGABRT);
    EXPECT_NE(process->output().find("this over-the-air bundle is broken"), std::string::npos)
        << process->output();
    EXPECT_EQ(app.crashCounter(), launch);
  }

  auto process = app.start();
  ASSERT_TRUE(process->waitForLine(
      "\\[OTA\\] Crash loop detected \\(3 crashes\\)\\. Deleting OTA bundle\\.$", kStartTimeout))
      << process->output();
  ASSERT_TRUE(process->waitForLine(kShipped, kStartTimeout)) << process->output();
  EXPECT_FALSE(fs::exists(app.activeFolder()));
  EXPECT_EQ(app.crashCounter(), 0);
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kStartTimeout).status, 0);
}

TEST(LaunchE2E, ALaunchThatLivesTenSecondsResetsTheCounter) {
  E2EApp app;
  app.putStoredBundle("ota");
  const auto started = std::chrono::steady_clock::now();
  auto process = app.start();
  ASSERT_TRUE(process->waitForLine(kOverTheAir, kStartTimeout)) << process->output();
  ASSERT_TRUE(process->waitForLine("\\[OTA\\] App stable \u2014 crash counter reset$", 40s))
      << process->output();
  EXPECT_GE(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(app.crashCounter(), 0);
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kStartTimeout).status, 0);
  EXPECT_EQ(app.crashCounter(), 0);
}

TEST(LaunchE2E, APackageWithoutItsShippedBundleReportsNoLocation) {
  E2EApp app;
  fs::remove(app.package() / "main.jsbundle");
  auto process = app.start();
  ASSERT_TRUE(process->waitForLine("Unable to load the JavaScript bundle", kStartTimeout))
      << process->output();
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kStartTimeout).status, 0);
}

}  // namespace
}  // namespace quillstep::testing
