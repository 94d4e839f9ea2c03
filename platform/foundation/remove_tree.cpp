#include "foundation/remove_tree.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace foundation {
namespace {

int removeEntry(int parentFd, const char* name);

// Empties the folder open at folderFd, which it closes.
int removeContents(int folderFd) {
  DIR* folder = ::fdopendir(folderFd);
  if (!folder) {
    const int failure = errno;
    ::close(folderFd);
    return failure;
  }
  int failure = 0;
  while (failure == 0) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (!entry) {
      failure = errno;  // 0 at the end of the folder
      break;
    }
    if (::strcmp(entry->d_name, ".") == 0 || ::strcmp(entry->d_name, "..") == 0) continue;
    failure = removeEntry(::dirfd(folder), entry->d_name);
  }
  ::closedir(folder);
  return failure;
}

// Removes name in the folder open at parentFd, looking at the entry itself, never
// through it.
int removeEntry(int parentFd, const char* name) {
  struct stat info {};
  if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ::unlinkat(parentFd, name, 0) == 0 ? 0 : errno;
  // Should the folder have been swapped for a link since the check, O_NOFOLLOW makes
  // the open fail instead of entering the link's target.
  const int folderFd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) return errno;
  if (const int failure = removeContents(folderFd)) return failure;
  return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

}  // namespace

int removeTree(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::filesystem::path item(trimmed);
  const std::string name = item.filename().string();
  // "/" and names that point back up have no entry of their own to remove.
  if (name.empty() || name == "." || name == "..") return EINVAL;
  const std::string parent = item.has_parent_path() ? item.parent_path().string() : ".";
  const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return errno;
  const int failure = removeEntry(parentFd, name.c_str());
  ::close(parentFd);
  return failure;
}

int removeTreeBelow(const std::string& folder, const std::vector<std::string>& names) {
  if (names.empty()) return EINVAL;
  for (const auto& name : names) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
      return EINVAL;
    }
  }
  int parentFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return errno;
  // One step down at a time, so that a folder swapped for a link is refused, not entered.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    const int childFd =
        ::openat(parentFd, names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int failure = errno;
    ::close(parentFd);
    if (childFd < 0) return failure;
    parentFd = childFd;
  }
  const int failure = removeEntry(parentFd, names.back().c_str());
  ::close(parentFd);
  return failure;
}

}  // namespace foundation
