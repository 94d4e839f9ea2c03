#include "foundation/file_contents.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_call_error.h"

namespace foundation {

bool readRegularFile(const std::string& path, std::string* content, NSError* error) {
  if (!checkFilePath(path, error)) return false;
  // Non-blocking, so that a FIFO in the file's place cannot hang the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    reportPOSIXError(error, errno, path);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reportPOSIXError(error, errno, path);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reportPOSIXError(error, S_ISDIR(info.st_mode) ? EISDIR : EINVAL, path);
    return false;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      reportPOSIXError(error, errno, path);
      return false;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  *content = std::move(bytes);
  return true;
}

}  // namespace foundation
