#include "foundation/ns_user_defaults.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>

#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "foundation/app_container.h"
#include "foundation/atomic_file_write.h"
#include "foundation/deferred_file_work.h"
#include "foundation/file_call_error.h"
#include "foundation/file_lock.h"
#include "foundation/ns_exception.h"
#include "foundation/ns_log.h"
#include "foundation/ns_string.h"
#include "foundation/property_list.h"

namespace foundation {
namespace {

constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();

// The text's leading integer: optional sign, then decimal digits as far as they go.
std::int64_t integerFromText(const NSString& text) {
  const std::string trimmed =
      text.stringByTrimmingCharactersInSet(NSCharacterSet::whitespaceAndNewlineCharacterSet())
          .UTF8String();
  std::string_view rest = trimmed;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  if (rest.empty() || rest.front() < '0' || rest.front() > '9') return 0;
  std::uint64_t magnitude = 0;
  const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
  const bool tooLarge = parsed.ec == std::errc::result_out_of_range;
  if (negative) {
    constexpr auto kMinMagnitude = static_cast<std::uint64_t>(kInt64Max) + 1;
    if (tooLarge || magnitude >= kMinMagnitude) return kInt64Min;
    return -static_cast<std::int64_t>(magnitude);
  }
  if (tooLarge || magnitude > static_cast<std::uint64_t>(kInt64Max)) return kInt64Max;
  return static_cast<std::int64_t>(magnitude);
}

std::int64_t integerValue(const id& value) {
  if (auto number = as<NSNumber>(value)) return number->longLongValue();
  if (auto text = as<NSString>(value)) return integerFromText(*text);
  return 0;
}

// What reading the store found.
struct Store {
  NSDictionary::Storage entries;
  // No dictionary could be read from it: the file was read whole but holds none, or
  // the item at the path is no regular file.
  bool damaged = false;
  // The file is there but could not be read (too many open files, an I/O error, no
  // permission): its keys are unknown, so it must not be replaced.
  bool unreadable = false;
  std::string readFailure;  // why, when unreadable
  // Which file was read, when it was sound or missing.
  std::optional<NSUserDefaults::StoreIdentity> identity;
};

NSUserDefaults::StoreIdentity identityOf(const struct stat& info) {
  return {true,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
          info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
}

// Which file is at the store's path now, without following a link; nothing when that
// cannot be told.
std::optional<NSUserDefaults::StoreIdentity> currentIdentity(const std::filesystem::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) return identityOf(info);
  if (errno == ENOENT) return NSUserDefaults::StoreIdentity{};
  return std::nullopt;
}

// Reads the open file whole; false with errno set on failure. expectedSize is what the
// file held when it was looked at: a short read that reaches it is its end.
bool readAll(int fd, std::size_t expectedSize, std::string* bytes) {
  bytes->resize(expectedSize + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes->size()) bytes->resize(bytes->size() * 2);
    const ssize_t part = ::read(fd, bytes->data() + got, bytes->size() - got);
    if (part < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(part);
    if (part == 0 || (got == expectedSize && got < bytes->size())) break;
  }
  bytes->resize(got);
  return true;
}

Store readStore(const std::filesystem::path& file) {
  Store store;
  auto unreadable = [&](int errnum) {
    NSError error;
    reportPOSIXError(&error, errnum, file.string());
    store.unreadable = true;
    store.readFailure = error.localizedDescription;
    return store;
  };
  if (!checkFilePath(file.string(), nullptr)) return unreadable(EINVAL);
  // The store is only ever replaced by a rename, so any other item at its path (a
  // folder, a FIFO, a socket, a device, a symbolic link) is not ours: never follow it.
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    // A folder on the way that is a file leaves no place for a store either.
    if (errno == ENOENT || errno == ENOTDIR) {
      store.identity = NSUserDefaults::StoreIdentity{};
      return store;
    }
    return unreadable(errno);
  }
  if (!S_ISREG(info.st_mode)) {
    store.damaged = true;
    return store;
  }
  // Not blocking, and never through a link: an item swapped in since the look above
  // reads as no store, or fails.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return store;
    return unreadable(errno);
  }
  std::string bytes;
  const bool read = readAll(fd, static_cast<std::size_t>(info.st_size), &bytes);
  const int readError = errno;
  ::close(fd);
  if (!read) return unreadable(readError);
  if (auto dictionary = as<NSDictionary>(propertyListFromData(bytes))) {
    store.entries = dictionary->entries();
    store.identity = identityOf(info);
  } else {
    store.damaged = true;
  }
  return store;
}

std::string utcTimestamp() {
  const time_t now = ::time(nullptr);
  tm parts{};
  gmtime_r(&now, &parts);
  char buffer[32];
  strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
  return buffer;
}

// Moves a damaged store to <file>.corrupt-<timestamp>, never over an earlier one. False
// with error filled when it cannot.
bool moveAside(const std::filesystem::path& file, NSError* error) {
  const std::string base = file.string() + ".corrupt-" + utcTimestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      reportPOSIXError(error, errno, target);
      return false;
    }
    // A file system without RENAME_NOREPLACE: check, then rename.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (::rename(file.c_str(), target.c_str()) == 0) return true;
    reportPOSIXError(error, errno, target);
    return false;
  }
  reportPOSIXError(error, EEXIST, base);
  return false;
}

}  // namespace

NSUserDefaults::NSUserDefaults(std::filesystem::path plistFile)
    : plistFile_(std::move(plistFile)) {}

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults() {
  static const auto defaults = [] {
    const auto container = processAppContainerPath();
    // Without a container there is no file: reads find nothing and writes are dropped.
    std::filesystem::path file;
    if (!container.empty()) {
      file = container / "Library" / "Preferences" / (mainBundleIdentifier() + ".plist");
    }
    return std::make_shared<NSUserDefaults>(file);
  }();
  return defaults;
}

id NSUserDefaults::objectForKey(const std::string& key) const {
  Store store = readStore(plistFile_);
  auto found = store.entries.find(key);
  id value = found == store.entries.end() ? nullptr : found->second;
  std::lock_guard guard(lastReadMutex_);
  if (store.identity) {
    lastRead_ = LastRead{*store.identity, std::move(store.entries)};
  } else {
    lastRead_.reset();
  }
  return value;
}

void NSUserDefaults::setObjectForKey(id value, const std::string& key) {
  if (key.find('\0') != std::string::npos || !isValidUTF8(key)) {
    throw NSException(NSInvalidArgumentException, "A key must be UTF-8 text without NUL");
  }
  if (value && !plistFromObject(value)) {
    throw NSException(NSInvalidArgumentException,
                      "Attempt to insert a value that is no property-list value for key " + key);
  }
  if (plistFile_.empty()) return;
  std::lock_guard<std::mutex> guard(mutex_);
  // Another process may write the same store; the lock keeps its keys and ours.
  const std::string lockFile = plistFile_.string() + ".lock";
  std::optional<FileLock> lock(std::in_place, lockFile);
  std::error_code failed;
  if (!lock->locked() && !std::filesystem::exists(plistFile_.parent_path(), failed)) {
    std::filesystem::create_directories(plistFile_.parent_path(), failed);
    lock.emplace(lockFile);
  }
  if (lock->locked() && !temporaryFilesScanned_) {
    // Temporary files left by writers killed before their rename: once per process is
    // enough, and later, under a lock of its own.
    temporaryFilesScanned_ = true;
    deferFileWork("scan " + plistFile_.string(), [file = plistFile_] {
      const FileLock scanLock(file.string() + ".lock");
      if (scanLock.locked()) removeStaleTemporaryFiles(file);
    });
  }

  // What the last read found, while the store is still that file: nobody replaced it
  // since, so reading it again would find the same.
  Store store;
  std::optional<LastRead> lastRead;
  {
    std::lock_guard readGuard(lastReadMutex_);
    lastRead = std::exchange(lastRead_, std::nullopt);
  }
  if (lastRead && lock->locked() && currentIdentity(plistFile_) == lastRead->identity) {
    store.entries = std::move(lastRead->entries);
  } else {
    store = readStore(plistFile_);
  }
  if (store.unreadable) {
    // A store written now would hold only this key and lose all the others.
    NSLog("NSUserDefaults: the store could not be read (%@); the write of key %@ is dropped",
          store.readFailure, key);
    return;
  }
  NSError error;
  if (store.damaged && !moveAside(plistFile_, &error)) {
    // Keep the damaged store rather than lose what it may still hold.
    NSLog(
        "NSUserDefaults: the damaged store could not be moved aside (%@); the write of key %@ "
        "is dropped",
        error.localizedDescription, key);
    return;
  }
  if (value) {
    store.entries[key] = std::move(value);
  } else {
    store.entries.erase(key);
  }
  // Killing the process cannot undo the rename; the sync against a power cut waits for
  // synchronize, so that the launch does not wait for the disk.
  const auto xml =
      propertyListXMLData(std::make_shared<const NSDictionary>(std::move(store.entries)));
  if (!xml || !writeFileAtomically(plistFile_, *xml, &error, WriteDurability::syncedLater)) {
    if (!xml) error.localizedDescription = "Not a property-list value";
    NSLog("NSUserDefaults: the store could not be written (%@); the write of key %@ is lost",
          error.localizedDescription, key);
  }
}

void NSUserDefaults::synchronize() { runDeferredFileWork(); }

std::int64_t NSUserDefaults::integerForKey(const std::string& key) const {
  return integerValue(objectForKey(key));
}

void NSUserDefaults::setIntegerForKey(std::int64_t value, const std::string& key) {
  setObjectForKey(NSNumber::numberWithLongLong(value), key);
}

}  // namespace foundation
