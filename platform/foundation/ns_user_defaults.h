// The user defaults: a store of property-list values under text keys, kept in one
// property-list file that survives the process.
//
// Every read reads the file afresh, since another process may have written it. Every
// write changes the one key in the store as it stands and replaces the whole file
// atomically (see writeFileAtomically): a process killed at any instant leaves the old
// or the new value, and the other keys stay. The write reads the file again only when
// it is no longer the one the last read found (another file at the path, or one of
// another size or time). The sync that makes a write survive a power cut waits for
// synchronize, or for the process's orderly end: until then, a power cut may lose the
// write or leave the store damaged. The store is damaged when the file, read whole, is no
// property list with a dictionary at its root (or one beyond what propertyListFromData
// accepts), or when the item at its path is no regular file (a folder, a FIFO, a
// socket, a device, a symbolic link, which is never followed): it reads as an empty
// store, and the next write first moves it aside to <file>.corrupt-<UTC timestamp>,
// where it is kept for inspection, then writes the new store. A file that is there but
// cannot be read (too many open files, an I/O error, no permission) also reads as an
// empty store, but is never moved or replaced: a write meanwhile is dropped and logged.
// A write that cannot move a damaged store aside, or cannot write the new store, is
// logged too, with the key and the reason.
// Writes from several processes are serialised through an advisory lock on <file>.lock.
// Under it, after the first write of each instance, synchronize removes the temporary
// files left by killed writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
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

  // Syncs the writes made so far to the disk, so that they survive a power cut, and does
  // the other work the writes put off (see deferFileWork).
  void synchronize();

  const std::filesystem::path& plistFile() const { return plistFile_; }

  // Which file a read found at the store's path; the default for none there.
  struct StoreIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const StoreIdentity&) const = default;
  };

 private:
  // What the last read found in a sound or missing store.
  struct LastRead {
    StoreIdentity identity;
    NSDictionary::Storage entries;
  };

  std::filesystem::path plistFile_;
  std::mutex mutex_;                    // one writer at a time within the process
  bool temporaryFilesScanned_ = false;  // guarded by mutex_
  mutable std::mutex lastReadMutex_;
  mutable std::optional<LastRead> lastRead_;  // guarded by lastReadMutex_
};

}  // namespace foundation
