// The user defaults: a store of property-list values under text keys, kept in one
// property-list file that survives the process.
//
// Every read reads the file afresh, since another process may have written it. Every
// write reads the file, changes the one key and replaces the whole file atomically
// (see writeFileAtomically): a process killed at any instant leaves the old or the new
// value, and the other keys stay. The store is damaged when the file, read whole, is no
// property list with a dictionary at its root (or one beyond what propertyListFromData
// accepts), or when the item at its path is no regular file (a folder, a FIFO, a
// socket, a device, a symbolic link, which is never followed): it reads as an empty
// store, and the next write first moves it aside to <file>.corrupt-<UTC timestamp>,
// where it is kept for inspection, then writes the new store. A file that is there but
// cannot be read (too many open files, an I/O error, no permission) also reads as an
// empty store, but is never moved or replaced: a write meanwhile is dropped and logged.
// A write that cannot move a damaged store aside, or cannot write the new store, is
// logged too, with the key and the reason.
// Writes from several processes are serialised through an advisory lock on <file>.lock,
// under which temporary files left by killed writers are removed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/ns_object.h"

namespace foundation {

class NSUserDefaults final : public NSObject {
 public:
  explicit NSUserDefaults(std::filesystem::path plistFile);

  // <container>/Library/Preferences/<bundle identifier>.plist. One instance for the
  // process.
  static std::shared_ptr<NSUserDefaults> standardUserDefaults();

  // The value under key, or null.
  id objectForKey(const std::string& key) const;

  // Stores value under key; a null value removes the key. Throws NSException
  // (NSInvalidArgumentException) for a value that is no property-list value. A store
  // that cannot be read or written keeps its old content, and the failure is logged.
  void setObjectForKey(id value, const std::string& key);

  // The value under key as a signed 64-bit integer:
  //   absent, a date, data, an array or a dictionary -> 0
  //   a number -> its integer value: reals truncated toward zero, NaN 0, values past
  //     the 64-bit limits saturated, booleans 0 or 1
  //   text -> leading whitespace skipped, then an optional sign and the decimal digits
  //     as far as they go ("12abc" is 12, "abc" 0), saturated at the 64-bit limits
  std::int64_t integerForKey(const std::string& key) const;

  void setIntegerForKey(std::int64_t value, const std::string& key);

  const std::filesystem::path& plistFile() const { return plistFile_; }

 private:
  std::filesystem::path plistFile_;
  std::mutex mutex_;  // one writer at a time within the process
};

}  // namespace foundation
