/*
 * Tests ContainerLock, which takes an exclusive hold on a lock file for a container. The lock
 * reports held, heldByAnother or unavailable, and a failure text explains the last of these. A
 * hold lasts as long as its ContainerLock object, and the tests check that programs the holder
 * starts do not inherit it. Anything other than a plain file at the lock's place is refused and
 * left untouched.
 */
#include "foundation/container_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/app_process.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using State = ContainerLock::State;

// A second open of the lock file conflicts with the first even within one process, so one
// process can stand for two.
TEST(ContainerLockTest, OneHolderAtATimeAndTheHoldEndsWithTheHolder) {
  quillstep::testing::TemporaryFolder folder;
  // The container does not exist yet; taking the lock creates it along with the lock file.
  const auto container = folder.path() / "not yet made";
  {
    const ContainerLock first(container);
    ASSERT_EQ(first.state(), State::held) << first.failure();
    EXPECT_TRUE(fs::is_regular_file(ContainerLock::lockFile(container)));
    const ContainerLock second(container);
    EXPECT_EQ(second.state(), State::heldByAnother);
  }
  // Once the first lock is destroyed at the end of its scope, the container can be held again.
  const ContainerLock next(container);
  EXPECT_EQ(next.state(), State::held) << next.failure();
}

TEST(ContainerLockTest, AProgramTheHolderStartsDoesNotKeepTheHold) {
  quillstep::testing::TemporaryFolder folder;
  std::unique_ptr<quillstep::testing::AppProcess> program;
  {
    const ContainerLock lock(folder.path());
    ASSERT_EQ(lock.state(), State::held) << lock.failure();
    // The sleep program outlives the lock. The next lock succeeding shows that the child process
    // did not inherit the hold.
    program = std::make_unique<quillstep::testing::AppProcess>(
        "/bin/sleep", std::vector<std::string>{"30"}, std::map<std::string, std::string>{});
  }
  const ContainerLock next(folder.path());
  EXPECT_EQ(next.state(), State::held) << next.failure();
}

// Whatever was planted at the lock file's place is left as it is, and the start does not wait
// for it.
TEST(ContainerLockTest, TakesNothingButAPlainFileAtTheLockPlace) {
  quillstep::testing::TemporaryFolder folder;
  const auto target = folder.path() / "target";
  const std::pair<const char*, std::function<void(const fs::path&)>> plants[] = {
      {"link to a missing file", [&](const fs::path& at) { fs::create_symlink(target, at); }},
      {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"folder", [](const fs::path& at) { fs::create_directory(at); }},
  };
  int n = 0;
  for (const auto& [what, plant] : plants) {
    SCOPED_TRACE(what);
    const auto container = folder.path() / std::to_string(n++);
    // Creates the folders that hold the lock file, so that something can be planted at its place
    // first.
    fs::create_directories(container / "Library");
    plant(ContainerLock::lockFile(container));

    const ContainerLock lock(container);
    EXPECT_EQ(lock.state(), State::unavailable);
    EXPECT_NE(lock.failure().find(ContainerLock::lockFile(container).string()), std::string::npos)
        << lock.failure();
    // The link was not followed, so nothing was created at its target.
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST(ContainerLockTest, AContainerThatCannotBeMadeIsUnavailable) {
  quillstep::testing::TemporaryFolder folder;
  const auto file = folder.path() / "a file";
  ::close(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  const ContainerLock lock(file / "container");
  EXPECT_EQ(lock.state(), State::unavailable);
  EXPECT_FALSE(lock.failure().empty());
}

}  // namespace
}  // namespace foundation
