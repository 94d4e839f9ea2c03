/*
 * Takes the container's instance lock in the constructor and keeps the descriptor until
 * destruction. The constructor steps in order: make the Library folder, open the lock file without
 * following a link, insist on a plain file, then try flock without waiting. A failing step closes
 * what it opened, records failure_ and returns with state_ still unavailable; a lock held
 * elsewhere instead gives heldByAnother with failure_ left empty.
 */
#include "foundation/container_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace foundation {
namespace {

std::string reason(int errnum) { return std::generic_category().message(errnum); }

}  // namespace

ContainerLock::ContainerLock(const std::filesystem::path& container) {
  const auto file = lockFile(container);
  std::error_code failed;
  std::filesystem::create_directories(file.parent_path(), failed);
  if (failed) {
    failure_ = "cannot make " + file.parent_path().string() + ": " + failed.message();
    return;
  }
  // Not blocking: a FIFO planted here must not hold the start up until a writer comes.
  const int fd = ::open(file.c_str(),
                        O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) {
    const int error = errno;
    failure_ = "cannot open " + file.string() + ": " +
               (error == ELOOP ? std::string("it is a symbolic link") : reason(error));
    return;
  }
  // Checked on the descriptor rather than the path, so the type is that of the file actually
  // opened.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    failure_ = "cannot use " + file.string() + ": it is not a plain file";
    return;
  }
  int result;
  // A signal arriving during flock gives EINTR; the call is retried rather than reported.
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    ::close(fd);
    // With LOCK_NB, EWOULDBLOCK means another open of the file holds the lock; no failure text is
    // set.
    if (error == EWOULDBLOCK) {
      state_ = State::heldByAnother;
    } else {
      failure_ = "cannot lock " + file.string() + ": " + reason(error);
    }
    return;
  }
  fd_ = fd;
  state_ = State::held;
}

ContainerLock::~ContainerLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::filesystem::path ContainerLock::lockFile(const std::filesystem::path& container) {
  return container / "Library" / "instance.lock";
}

}  // namespace foundation
