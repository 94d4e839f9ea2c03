// The stored bundle's stamp as the built app reads it: a few bytes of its own, never a
// large file and never a file reached through a link in the stamp's place.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_app.h"

namespace quillstep::testing {
namespace {

namespace fs = std::filesystem;

constexpr auto kTimeout = 30s;
const char* const kAbsentStampLine =
    "\\[OTA\\] Active bundle stamp \\(none\\) does not match binary 1\\.4\\.0\\. Falling back\\.$";

// Starts the app, waits for a line matching each of patterns in turn, and ends it;
// answers its output.
std::string runUntil(const E2EApp& app, const std::vector<const char*>& patterns) {
  auto process = app.start();
  for (const char* pattern : patterns) {
    if (!process->waitForLine(pattern, kTimeout)) {
      ADD_FAILURE() << "no line " << pattern << " in\n" << process->output().substr(0, 4096);
      break;
    }
  }
  process->signal(SIGTERM);
  EXPECT_EQ(process->wait(kTimeout).status, 0);
  return process->output();
}

TEST(StampE2E, AStampTooLargeToBeOneIsAbsent) {
  E2EApp app;
  // The right version, padded with blanks that trimming would drop.
  app.putStoredBundle("ota");
  std::ofstream(app.activeFolder() / "native-version.txt")
      << "1.4.0" << std::string(100 * 1024, '\n');
  runUntil(app, {kAbsentStampLine, kShipped});
  EXPECT_FALSE(fs::exists(app.activeFolder()));
}

TEST(StampE2E, AStampThatIsALinkIsAbsentAndItsTargetIsKept) {
  E2EApp app;
  app.putStoredBundle("ota");
  const auto target = app.container() / "elsewhere.txt";
  std::ofstream(target) << "1.4.0\n";
  fs::remove(app.activeFolder() / "native-version.txt");
  fs::create_symlink(target, app.activeFolder() / "native-version.txt");
  runUntil(app, {kAbsentStampLine, kShipped});
  EXPECT_FALSE(fs::exists(app.activeFolder()));
  EXPECT_TRUE(fs::exists(target));
}

TEST(StampE2E, AnActiveFolderThatIsALinkIsFollowed) {
  E2EApp app;
  const auto real = app.container() / "Documents/ota/real";
  fs::create_directories(real);
  fs::copy(samplesFolder() / "ota", real, fs::copy_options::recursive);
  fs::create_directory_symlink(real, app.activeFolder());
  const auto output = runUntil(app, {kOverTheAir});
  EXPECT_EQ(output.find("does not match"), std::string::npos) << output;
}

}  // namespace
}  // namespace quillstep::testing
