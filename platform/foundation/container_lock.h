// The hold a running app keeps on its container, so that a second instance on the same
// container can be refused: the system runs one instance of an app at a time.
#pragma once

#include <filesystem>
#include <string>

namespace foundation {

// An exclusive flock on Library/instance.lock in the container, held for the life of the
// object. The kernel drops it when the process ends, however it ends (even by SIGKILL), and
// programs the process starts do not inherit it.
class ContainerLock {
 public:
  enum class State {
    held,
    heldByAnother,  // another open lock file, normally another live process
    unavailable,    // see failure()
  };

  // Makes the container's Library folder and the lock file when missing, then tries the lock
  // without waiting. Never follows a link at the lock file's place, and takes nothing there
  // but a plain file.
  explicit ContainerLock(const std::filesystem::path& container);
  ~ContainerLock();
  ContainerLock(const ContainerLock&) = delete;
  ContainerLock& operator=(const ContainerLock&) = delete;

  static std::filesystem::path lockFile(const std::filesystem::path& container);

  State state() const { return state_; }
  // Why the lock is unavailable; empty otherwise.
  const std::string& failure() const { return failure_; }

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
  std::string failure_;
};

}  // namespace foundation
