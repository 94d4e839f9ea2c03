#include "foundation/atomic_file_write.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/file_call_error.h"

namespace foundation {
namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         NSError* error) {
  const std::string target = path.string();
  if (!checkFilePath(target, error)) return false;
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    reportPOSIXError(error, failed.value(), folder.string());
    return false;
  }

  std::string temporaryName = target + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
  if (fd < 0) {
    reportPOSIXError(error, errno, temporaryName);
    return false;
  }
  int failure = 0;
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporaryName.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporaryName.c_str());
    reportPOSIXError(error, failure, target);
    return false;
  }
  if (!syncFolder(folder.string())) {
    reportPOSIXError(error, errno, folder.string());
    return false;
  }
  return true;
}

}  // namespace foundation
