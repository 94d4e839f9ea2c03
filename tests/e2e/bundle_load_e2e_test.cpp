// The built app with a stored bundle that it chooses but cannot load: each launch ends at
// once, as a crashing bundle's does, and the crash-loop guard then removes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e_app.h"
#include "foundation/ns_url.h"

namespace quillstep::testing {
namespace {

namespace fs = std::filesystem;

// The time allowed for each wait on a launch.
constexpr auto kStartTimeout = 30s;

TEST(BundleLoadE2E, AStoredBundleThatCannotBeLoadedCrashesUntilTheGuardRemovesIt) {
  // Each case makes index.bundle into something that exists but cannot be read as a file: a
  // directory, or a symlink to a FIFO.
  const struct {
    const char* name;
    std::function<void(const E2EApp&, const fs::path& bundle)> make;
  } cases[] = {
      {"directory", [](const E2EApp&, const fs::path& bundle) { fs::create_directory(bundle); }},
      {"link to a FIFO",
       [](const E2EApp& app, const fs::path& bundle) {
         const auto fifo = app.container() / "pipe";
         // Created with mode 0600 inside the container; the test stops here if mkfifo fails.
         ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         fs::create_symlink(fifo, bundle);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    E2EApp app;
    fs::create_directories(app.activeFolder());
    // This stamp matches the binary's version in the launch tests' mismatch message, so the bundle
    // is chosen rather than removed for a mismatch.
    std::ofstream(app.activeFolder() / "native-version.txt") << "1.4.0\n";
    const auto bundle = app.activeFolder() / "index.bundle";
    c.make(app, bundle);
    // The expected prefix is the load error, the file URL of the stored bundle and ": "; the
    // reason that follows differs by case.
    const auto unableToLoad =
        "Unable to load the JavaScript bundle from " +
        foundation::NSURL::fileURLWithPath(bundle.string())->absoluteString() + ": ";

    // Three launches in a row each end on SIGABRT, and the crash counter after launch n equals n.
    for (int launch = 1; launch <= 3; ++launch) {
      SCOPED_TRACE("launch " + std::to_string(launch));
      auto process = app.start();
      const auto exit = process->wait(kStartTimeout);
      // exited is false when a signal killed the process rather than a normal exit.
      EXPECT_FALSE(exit.exited) << process->output();
      EXPECT_EQ(exit.status, SIGABRT) << process->output();
      EXPECT_NE(process->output().find(unableToLoad), std::string::npos) << process->output();
      EXPECT_EQ(app.crashCounter(), launch);
    }

    // The fourth launch finds three crashes counted. The guard logs this, deletes the active
    // folder and runs the shipped main.jsbundle.
    auto process = app.start();
    ASSERT_TRUE(process->waitForLine(
        "\\[OTA\\] Crash loop detected \\(3 crashes\\)\\. Deleting OTA bundle\\.$", kStartTimeout))
        << process->output();
    ASSERT_TRUE(process->waitForLine(runningFrom(app.package() / "main.jsbundle"), kStartTimeout))
        << process->output();
    ASSERT_TRUE(process->waitForLine(kShipped, kStartTimeout))
        << process->output();
    EXPECT_FALSE(fs::exists(app.activeFolder()));
    // A SIGTERM after the fallback must end the process with status 0.
    process->signal(SIGTERM);
    EXPECT_EQ(process->wait(kStartTimeout).status, 0);
  }
}

}  // namespace
}  // namespace quillstep::testing
