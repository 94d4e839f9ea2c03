/*
 * Replaces a file by filling a uniquely named temporary sibling and renaming it over the target,
 * so readers see either the old or the new content whole. In synced mode the data is fsynced and
 * the file closed before the rename, and the folder is fsynced after it. Otherwise the open
 * descriptor goes to deferred work that syncs the file and folder later and then closes it.
 * Leftover temporaries are recognised by their exact name shape.
 */
#include "foundation/atomic_file_write.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/deferred_file_work.h"
#include "foundation/file_call_error.h"

namespace foundation {
namespace {

// A temporary file is named <file>.tmp-XXXXXX.
constexpr const char* kTemporaryTag = ".tmp-";
constexpr std::size_t kTemporaryUniquePartSize = 6;  // the XXXXXX mkostemp fills in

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

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // close may overwrite errno, so it is saved for the caller to report why fsync failed.
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

// Keeps fd, the file now at target, to be synced and closed later, followed by its
// folder, so that the rename is on the disk too.
void syncLater(int fd, const std::string& target, const std::filesystem::path& folder) {
  // Owns the descriptor, which is closed when the last copy of the deferred task is destroyed.
  struct File {
    explicit File(int descriptor) : fd(descriptor) {}
    ~File() { ::close(fd); }
    int fd;
  };
  deferFileWork("sync " + target, [file = std::make_shared<File>(fd), folder] {
    ::fsync(file->fd);
    syncFolder(folder);
  });
}

// A new temporary file for target, named <target>.tmp-XXXXXX; -1 with errno set when it
// cannot be made. Missing folders are made only when the first try finds none.
int makeTemporaryFile(const std::string& target, const std::filesystem::path& folder,
                      std::string* name) {
  for (bool foldersMade = false;; foldersMade = true) {
    *name = target + kTemporaryTag + std::string(kTemporaryUniquePartSize, 'X');
    const int fd = ::mkostemp(name->data(), O_CLOEXEC);
    // Only ENOENT on the first try leads to making folders and a retry; any other failure, or a
    // second ENOENT, is returned.
    if (fd >= 0 || errno != ENOENT || foldersMade) return fd;
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
      errno = failed.value();
      *name = folder.string();
      return -1;
    }
  }
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, NSError* error,
                         WriteDurability durability) {
  const std::string target = path.string();
  if (!checkFilePath(target, error)) return false;
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string temporaryName;
  const int fd = makeTemporaryFile(target, folder, &temporaryName);
  if (fd < 0) {
    reportPOSIXError(error, errno, temporaryName);
    return false;
  }
  const bool synced = durability == WriteDurability::synced;
  int failure = 0;
  if (!writeAll(fd, bytes) || (synced && ::fsync(fd) != 0)) failure = errno;
  // In synced mode the descriptor is closed before the rename, and its error is kept only when
  // nothing failed earlier.
  if (synced && ::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporaryName.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    // In deferred mode the descriptor is still open here; the temporary file is then removed,
    // leaving the old file in place.
    if (!synced) ::close(fd);
    ::unlink(temporaryName.c_str());
    reportPOSIXError(error, failure, target);
    return false;
  }
  if (!synced) {
    // The deferred task now owns fd, so it must not be closed here.
    syncLater(fd, target, folder);
    return true;
  }
  if (!syncFolder(folder)) {
    reportPOSIXError(error, errno, folder.string());
    return false;
  }
  return true;
}

void removeStaleTemporaryFiles(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + kTemporaryTag;
  const std::string folderPath = path.has_parent_path() ? path.parent_path().string() : ".";
  DIR* folder = ::opendir(folderPath.c_str());
  if (!folder) return;  // then there is nothing to remove either
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    // For "a.plist", only names that are "a.plist.tmp-" followed by exactly six characters match.
    if (name.size() != prefix.size() + kTemporaryUniquePartSize || !name.starts_with(prefix)) {
      continue;
    }
    struct stat info {};
    if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
  }
  ::closedir(folder);
}

}  // namespace foundation
