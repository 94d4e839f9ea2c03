#include "foundation/ns_file_manager.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/app_container.h"
#include "foundation/file_call_error.h"
#include "foundation/remove_tree.h"

namespace foundation {
namespace {

const char* fileTypeName(mode_t mode) {
  if (S_ISREG(mode)) return NSFileTypeRegular;
  if (S_ISDIR(mode)) return NSFileTypeDirectory;
  if (S_ISLNK(mode)) return NSFileTypeSymbolicLink;
  if (S_ISCHR(mode)) return NSFileTypeCharacterSpecial;
  if (S_ISBLK(mode)) return NSFileTypeBlockSpecial;
  if (S_ISSOCK(mode)) return NSFileTypeSocket;
  return NSFileTypeUnknown;  // FIFOs have no type name of their own
}

// The type name as a value, made once per type rather than for every item.
id fileTypeValue(mode_t mode) {
  static const std::map<std::string_view, id> values = [] {
    std::map<std::string_view, id> made;
    for (const char* name : {NSFileTypeRegular, NSFileTypeDirectory, NSFileTypeSymbolicLink,
                             NSFileTypeCharacterSpecial, NSFileTypeBlockSpecial, NSFileTypeSocket,
                             NSFileTypeUnknown}) {
      made.emplace(name, std::make_shared<const NSString>(name));
    }
    return made;
  }();
  return values.at(fileTypeName(mode));
}

// The names of path's parts; "." and the empty parts of repeated or trailing slashes
// say nothing and are left out.
std::vector<std::string> pathNames(const std::filesystem::path& path) {
  std::vector<std::string> names;
  for (const auto& part : path) {
    std::string name = part.string();
    if (!name.empty() && name != ".") names.push_back(std::move(name));
  }
  return names;
}

// The names leading from folder down to the item at path, when path lies inside
// folder (below it, not folder itself); nothing otherwise.
std::optional<std::vector<std::string>> namesBelow(const std::filesystem::path& folder,
                                                   const std::string& path) {
  if (folder.empty()) return std::nullopt;
  const auto folderNames = pathNames(folder);
  auto names = pathNames(path);
  if (names.size() <= folderNames.size() ||
      !std::equal(folderNames.begin(), folderNames.end(), names.begin())) {
    return std::nullopt;
  }
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(folderNames.size()));
  return names;
}

}  // namespace

NSFileManager::NSFileManager(std::filesystem::path containerPath)
    : containerPath_(std::move(containerPath)) {}

std::shared_ptr<NSFileManager> NSFileManager::defaultManager() {
  static const auto manager = std::make_shared<NSFileManager>(processAppContainerPath());
  return manager;
}

std::vector<NSURLRef> NSFileManager::URLsForDirectoryInDomains(
    NSSearchPathDirectory directory, NSSearchPathDomainMask domainMask) const {
  const auto userDomain = static_cast<unsigned>(NSSearchPathDomainMask::NSUserDomainMask);
  if (directory != NSSearchPathDirectory::NSDocumentDirectory ||
      (static_cast<unsigned>(domainMask) & userDomain) == 0) {
    return {};
  }
  if (containerPath_.empty()) return {};
  const auto documents = containerPath_ / "Documents";
  // One look when it is there: an item there that is no folder is reported as failed.
  std::error_code failed;
  std::filesystem::create_directories(documents, failed);
  if (failed) return {};
  auto url = NSURL::fileURLWithPath(documents.string(), true);
  if (!url) return {};
  return {url};
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const {
  if (!checkFilePath(path, nullptr)) return false;
  // Only a link needs following: one call for every other item.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  return !S_ISLNK(info.st_mode) || ::stat(path.c_str(), &info) == 0;
}

std::shared_ptr<const NSDictionary> NSFileManager::attributesOfItemAtPathError(
    const std::string& path, NSError* error) const {
  if (!checkFilePath(path, error)) return nullptr;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    reportPOSIXError(error, errno, path);
    return nullptr;
  }
  const double modified = static_cast<double>(info.st_mtim.tv_sec) - NSTimeIntervalSince1970 +
                          static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
  return std::make_shared<const NSDictionary>(NSDictionary::Storage{
      {NSFileSize, NSNumber::numberWithUnsignedLongLong(static_cast<std::uint64_t>(info.st_size))},
      {NSFileType, fileTypeValue(info.st_mode)},
      {NSFileModificationDate, std::make_shared<const NSDate>(modified)},
  });
}

bool NSFileManager::removeItemAtURLError(const NSURL& url, NSError* error) const {
  if (!url.isFileURL()) {
    reportPOSIXError(error, EINVAL, url.absoluteString());
    return false;
  }
  const std::string path = url.path();
  if (!checkFilePath(path, error)) return false;
  // Inside the container no link on the way is followed, so a folder there swapped
  // for a link cannot turn the removal onto items elsewhere.
  const auto below = namesBelow(containerPath_, path);
  if (const int failure =
          below ? removeTreeBelow(containerPath_.string(), *below) : removeTree(path)) {
    reportPOSIXError(error, failure, path);
    return false;
  }
  return true;
}

}  // namespace foundation
