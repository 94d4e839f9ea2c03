// The file manager: the documents folder of the app's container, and existence,
// attributes and removal of items.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace foundation {

// The directory and domain codes of URLsForDirectoryInDomains. A domain mask may hold
// several domains' bits.
enum class NSSearchPathDirectory : unsigned { NSDocumentDirectory = 9 };
enum class NSSearchPathDomainMask : unsigned { NSUserDomainMask = 1 };

// Keys and file types of attributesOfItemAtPathError.
inline constexpr const char* NSFileSize = "NSFileSize";
inline constexpr const char* NSFileType = "NSFileType";
inline constexpr const char* NSFileModificationDate = "NSFileModificationDate";
inline constexpr const char* NSFileTypeRegular = "NSFileTypeRegular";
inline constexpr const char* NSFileTypeDirectory = "NSFileTypeDirectory";
inline constexpr const char* NSFileTypeSymbolicLink = "NSFileTypeSymbolicLink";
inline constexpr const char* NSFileTypeCharacterSpecial = "NSFileTypeCharacterSpecial";
inline constexpr const char* NSFileTypeBlockSpecial = "NSFileTypeBlockSpecial";
inline constexpr const char* NSFileTypeSocket = "NSFileTypeSocket";
inline constexpr const char* NSFileTypeUnknown = "NSFileTypeUnknown";

class NSFileManager final : public NSObject {
 public:
  // A manager for the app whose container folder is containerPath.
  explicit NSFileManager(std::filesystem::path containerPath);

  // The manager of the running app's container. One instance for the process.
  static std::shared_ptr<NSFileManager> defaultManager();

  // For NSDocumentDirectory in a mask that holds NSUserDomainMask: the directory URL of
  // <container>/Documents/, created when missing. Empty when it cannot be created, and
  // for every other directory or domain.
  std::vector<NSURLRef> URLsForDirectoryInDomains(NSSearchPathDirectory directory,
                                                  NSSearchPathDomainMask domainMask) const;

  // True for any existing item, following symbolic links: a link to an existing item
  // exists, a dangling one does not.
  bool fileExistsAtPath(const std::string& path) const;

  // The item's own attributes (a symbolic link is not followed): NSFileSize (unsigned
  // 64-bit), NSFileType and NSFileModificationDate. Null with error filled on failure.
  std::shared_ptr<const NSDictionary> attributesOfItemAtPathError(const std::string& path,
                                                                  NSError* error) const;

  // Removes the item at the file URL, recursively, never following a symbolic link
  // (see removeTree). For an item inside the container, no link between the container
  // and the item is followed either: one there fails the removal (ENOTDIR or ELOOP), as
  // does a ".." part (EINVAL). False with error filled on failure, also when nothing is
  // there.
  bool removeItemAtURLError(const NSURL& url, NSError* error) const;

  const std::filesystem::path& containerPath() const { return containerPath_; }

 private:
  std::filesystem::path containerPath_;
};

}  // namespace foundation
