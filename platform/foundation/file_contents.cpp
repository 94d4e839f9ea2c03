#include "foundation/file_contents.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/file_call_error.h"

namespace foundation {

bool readRegularFile(const std::string& path, FileBytes* content, NSError* error,
                     const FileReadOptions& options) {
  if (!checkFilePath(path, error)) return false;
  // Non-blocking, so that a FIFO in the file's place cannot hang the open; it is refused below.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!options.followLastLink) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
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
    if (S_ISDIR(info.st_mode)) {
      reportPOSIXError(error, EISDIR, path);
    } else if (error) {
      *error = NSError{NSPOSIXErrorDomain, EINVAL, "Not a regular file: " + path};
    }
    return false;
  }
  const std::size_t limit = options.sizeLimit.value_or(std::numeric_limits<std::size_t>::max());
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size > limit) {
    reportPOSIXError(error, EFBIG, path);
    return false;
  }
  // The file may grow while it is read: one byte past the limit is enough to refuse it.
  const std::size_t readLimit =
      limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  // One byte more than the file's size, so that growth shows; the buffer is not zeroed
  // first, and is read into directly.
  std::size_t capacity = std::min(size, readLimit - 1) + 1;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t got = 0;
  while (got < readLimit) {
    if (got == capacity) {
      const std::size_t larger = capacity > readLimit / 2 ? readLimit : capacity * 2;
      auto grown = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(grown.get(), bytes.get(), got);
      bytes = std::move(grown);
      capacity = larger;
    }
    const ssize_t n = ::read(fd, bytes.get() + got, std::min(capacity, readLimit) - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      reportPOSIXError(error, errno, path);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) {
    reportPOSIXError(error, EFBIG, path);
    return false;
  }
  *content = FileBytes{std::move(bytes), got};
  return true;
}

bool readRegularFile(const std::string& path, std::string* content, NSError* error,
                     const FileReadOptions& options) {
  FileBytes bytes;
  if (!readRegularFile(path, &bytes, error, options)) return false;
  content->assign(bytes.data.get(), bytes.size);
  return true;
}

}  // namespace foundation
