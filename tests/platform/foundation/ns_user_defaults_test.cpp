#include "foundation/ns_user_defaults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "binary_plist_bytes.h"
#include "foundation/ns_exception.h"
#include "foundation/ns_url.h"
#include "foundation/property_list.h"
#include "support/app_process.h"
#include "support/system_calls_of_child.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using quillstep::testing::TemporaryFolder;

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
constexpr const char* kCounter = "ota_consecutive_crashes";

id text(const std::string& value) { return std::make_shared<const NSString>(value); }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the files in folder.
std::vector<std::string> fileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The items in folder whose names start with prefix.
std::vector<fs::path> itemsStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> items;
  for (const auto& name : fileNames(folder)) {
    if (name.starts_with(prefix)) items.push_back(folder / name);
  }
  return items;
}

// Runs body in a child process and answers what it wrote to standard error.
std::string standardErrorOfChild(const std::function<void()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::dup2(pipeFds[1], STDERR_FILENO) < 0) ::_exit(10);
    body();
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipeFds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << output;
  return output;
}

class NSUserDefaultsTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  fs::path file = folder.path() / "Library" / "Preferences" / "com.example.quill.plist";
  NSUserDefaults defaults{file};
};

struct IntegerCase {
  id value;
  std::int64_t expected;
  const char* what;
};

TEST_F(NSUserDefaultsTest, IntegerForKeyConvertsEveryKind) {
  const IntegerCase cases[] = {
      {nullptr, 0, "absent"},
      {NSNumber::numberWithLongLong(42), 42, "integer"},
      {NSNumber::numberWithLongLong(-7), -7, "negative integer"},
      {NSNumber::numberWithLongLong(kMin), kMin, "smallest integer"},
      {NSNumber::numberWithUnsignedLongLong(std::numeric_limits<std::uint64_t>::max()), kMax,
       "unsigned above the signed range"},
      {NSNumber::numberWithDouble(3.99), 3, "real"},
      {NSNumber::numberWithDouble(-3.99), -3, "negative real"},
      {NSNumber::numberWithDouble(1e30), kMax, "real above the range"},
      {NSNumber::numberWithDouble(-1e30), kMin, "real below the range"},
      {NSNumber::numberWithDouble(std::nan("")), 0, "NaN"},
      {NSNumber::numberWithBool(true), 1, "true"},
      {NSNumber::numberWithBool(false), 0, "false"},
      {text("12"), 12, "digits"},
      {text("12abc"), 12, "digits then letters"},
      {text("abc"), 0, "letters"},
      {text(""), 0, "empty text"},
      {text(" \t\n-15"), -15, "whitespace and sign"},
      {text("+8"), 8, "plus sign"},
      {text("-"), 0, "sign alone"},
      {text("+-5"), 0, "two signs"},
      {text("1.9"), 1, "decimal point ends the digits"},
      {text("99999999999999999999"), kMax, "overflow"},
      {text("-99999999999999999999"), kMin, "negative overflow"},
      {text("-9223372036854775808"), kMin, "smallest integer as text"},
      {std::make_shared<const NSDate>(100.0), 0, "date"},
      {std::make_shared<const NSData>(std::vector<std::uint8_t>{1}), 0, "data"},
      {std::make_shared<const NSArray>(std::vector<id>{NSNumber::numberWithLongLong(3)}), 0,
       "array"},
      {std::make_shared<const NSDictionary>(), 0, "dictionary"},
  };
  for (const auto& c : cases) {
    defaults.setObjectForKey(c.value, kCounter);
    EXPECT_EQ(defaults.integerForKey(kCounter), c.expected) << c.what;
  }
}

TEST_F(NSUserDefaultsTest, IntegersRoundTripThroughTheFile) {
  for (std::int64_t value :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{3}, kMax, kMin}) {
    defaults.setIntegerForKey(value, kCounter);
    EXPECT_EQ(NSUserDefaults(file).integerForKey(kCounter), value);  // a fresh reader too
  }
}

TEST_F(NSUserDefaultsTest, WritesKeepTheOtherKeysAndCreateFolders) {
  EXPECT_FALSE(fs::exists(file.parent_path()));
  defaults.setObjectForKey(text("kept"), "other");
  defaults.setIntegerForKey(1, kCounter);
  defaults.setIntegerForKey(2, kCounter);
  EXPECT_EQ(as<NSString>(defaults.objectForKey("other"))->UTF8String(), "kept");
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);

  defaults.setObjectForKey(nullptr, "other");  // null removes
  EXPECT_EQ(defaults.objectForKey("other"), nullptr);
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);

  // Only the store and its lock file remain: no temporary file is left behind.
  EXPECT_EQ(fileNames(file.parent_path()),
            (std::vector<std::string>{"com.example.quill.plist", "com.example.quill.plist.lock"}));
}

TEST_F(NSUserDefaultsTest, ReadsSeeWhatAnotherWriterStored) {
  defaults.setIntegerForKey(1, kCounter);
  ASSERT_TRUE(writePropertyListFile(file,
                                    std::make_shared<const NSDictionary>(NSDictionary::Storage{
                                        {kCounter, NSNumber::numberWithLongLong(3)}}),
                                    nullptr));
  EXPECT_EQ(defaults.integerForKey(kCounter), 3);
}

TEST_F(NSUserDefaultsTest, RefusesValuesWithoutAPropertyListForm) {
  defaults.setIntegerForKey(1, kCounter);
  EXPECT_THROW(defaults.setObjectForKey(NSURL::fileURLWithPath("/tmp"), "url"), NSException);
  EXPECT_THROW(defaults.setIntegerForKey(1, std::string("a\0b", 3)), NSException);
  EXPECT_EQ(defaults.integerForKey(kCounter), 1);
}

TEST_F(NSUserDefaultsTest, ACorruptStoreReadsEmptyAndIsKeptAsideOnTheNextWrite) {
  fs::create_directories(file.parent_path());
  const std::string firstDamage = "<?xml version=\"1.0\"?><plist><dict><key>ota_consec";
  std::ofstream(file) << firstDamage;
  EXPECT_EQ(defaults.integerForKey(kCounter), 0);
  EXPECT_EQ(defaults.objectForKey("anything"), nullptr);
  EXPECT_EQ(readFile(file), firstDamage);  // reading changes nothing

  defaults.setIntegerForKey(1, kCounter);
  EXPECT_EQ(defaults.integerForKey(kCounter), 1);
  EXPECT_TRUE(as<NSDictionary>(readPropertyListFile(file, nullptr)));

  // A second damage within the same second is kept beside the first, not over it.
  const std::string secondDamage = "not a property list";
  std::ofstream(file) << secondDamage;
  defaults.setIntegerForKey(2, kCounter);
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);

  std::vector<std::string> kept;
  for (const auto& name : fileNames(file.parent_path())) {
    if (name.rfind("com.example.quill.plist.corrupt-", 0) == 0) {
      kept.push_back(readFile(file.parent_path() / name));
    }
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{firstDamage, secondDamage}));
}

struct DamageCase {
  const char* what;
  std::function<void(const fs::path& store)> make;
};

// Bytes that once took the process down or made every write fail, and items other
// than a regular file at the store's path: each reads as an empty store and is kept
// aside, as it is, when the next write stores the new value.
TEST_F(NSUserDefaultsTest, DamagedStoresAndItemsThatAreNoFileAreKeptAside) {
  auto writeBytes = [](const std::string& bytes) {
    return [bytes](const fs::path& store) { std::ofstream(store, std::ios::binary) << bytes; };
  };
  testing::BinaryPlistBytes textWithNUL;
  textWithNUL.add(textWithNUL.dictionary({1}, {2}));
  textWithNUL.add(textWithNUL.ascii("note"));
  textWithNUL.add(textWithNUL.utf16(std::u16string(u"a\0b", 3)));
  const fs::path soundStore = folder.path() / "sound.plist";
  ASSERT_TRUE(writePropertyListFile(soundStore,
                                    std::make_shared<const NSDictionary>(NSDictionary::Storage{
                                        {kCounter, NSNumber::numberWithLongLong(5)}}),
                                    nullptr));
  const std::string soundBytes = readFile(soundStore);

  const DamageCase cases[] = {
      {"binary key with a NUL",
       writeBytes(testing::binaryDictionaryWithKey(std::u16string(u"ota\0crashes", 11)))},
      {"text with a NUL, which no store written could hold", writeBytes(textWithNUL.bytes())},
      {"nesting 100000 deep", writeBytes(testing::xmlNestedArrays(100000))},
      {"a folder",
       [](const fs::path& store) {
         fs::create_directory(store);
         std::ofstream(store / "inside") << "inside";
       }},
      {"a FIFO", [](const fs::path& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); }},
      {"a symbolic link to a sound store",
       [&](const fs::path& store) { fs::create_symlink(soundStore, store); }},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path preferences = folder.path() / std::to_string(index++);
    const fs::path store = preferences / "store.plist";
    fs::create_directories(preferences);
    c.make(store);
    const auto kind = fs::symlink_status(store).type();
    const std::string bytes = kind == fs::file_type::regular ? readFile(store) : "";
    NSUserDefaults damaged(store);

    EXPECT_EQ(damaged.integerForKey(kCounter), 0);
    damaged.setIntegerForKey(1, kCounter);
    EXPECT_EQ(damaged.integerForKey(kCounter), 1);
    EXPECT_EQ(fs::symlink_status(store).type(), fs::file_type::regular);

    const auto kept = itemsStartingWith(preferences, "store.plist.corrupt-");
    EXPECT_EQ(kept.size(), 1u);
    if (kept.size() == 1) {
      EXPECT_EQ(fs::symlink_status(kept[0]).type(), kind);
      EXPECT_EQ(kind == fs::file_type::regular ? readFile(kept[0]) : "", bytes);
    }
  }
  EXPECT_EQ(readFile(soundStore), soundBytes);  // a link is never followed for the write
}

struct WriteFailureCase {
  const char* what;
  fs::path store;
  std::function<void()> inChild;  // what to set up in the writer before it writes
  const char* said;               // what its log line says happened, and why
};

// A write that cannot be stored says so, in one line that names the key and the reason,
// and leaves the store as it was.
TEST_F(NSUserDefaultsTest, AWriteThatFailsIsLoggedWithTheKeyAndTheReason) {
  // A file where the store's folder should be: the folder cannot be made.
  std::ofstream(folder.path() / "Preferences") << "a file";
  // A sound store that the writer may not grow past a few bytes.
  const fs::path limited = folder.path() / "limited" / "store.plist";
  NSUserDefaults(limited).setObjectForKey(text("kept"), "other");
  // A damaged store whose name leaves no room for the name of its kept-aside copy.
  const fs::path longName = folder.path() / "long" / (std::string(240, 'n') + ".plist");
  fs::create_directories(longName.parent_path());
  std::ofstream(longName) << "damaged";

  const WriteFailureCase cases[] = {
      {"folder not creatable", folder.path() / "Preferences" / "store.plist", [] {},
       "the store could not be written (Not a directory"},
      {"file size limit", limited,
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{16, 16};
         if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
       },
       "the store could not be written (File too large"},
      {"damaged store that cannot be moved aside", longName, [] {},
       "the damaged store could not be moved aside (File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool existed = fs::exists(c.store);
    const std::string before = existed ? readFile(c.store) : "";
    const std::string logged = standardErrorOfChild([&] {
      c.inChild();
      NSUserDefaults(c.store).setIntegerForKey(7, kCounter);
    });
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find(c.said), std::string::npos) << logged;
    EXPECT_NE(logged.find(std::string("the write of key ") + kCounter), std::string::npos)
        << logged;
    EXPECT_EQ(fs::exists(c.store), existed);
    if (existed) {
      EXPECT_EQ(readFile(c.store), before);
    }
  }
}

TEST_F(NSUserDefaultsTest, AStoreThatCannotBeReadIsNeitherMovedNorReplaced) {
  defaults.setObjectForKey(text("kept"), "other");
  defaults.setIntegerForKey(2, kCounter);
  const std::string before = readFile(file);
  const fs::path log = folder.path() / "log";

  // A child that has used up its descriptors: the store exists and is sound, but
  // opening it fails with EMFILE.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (logFd < 0 || ::dup2(logFd, STDERR_FILENO) < 0) ::_exit(10);
    ::close(logFd);
    const rlimit limit{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(11);
    int last = -1;
    for (int fd; (fd = ::dup(STDERR_FILENO)) >= 0;) last = fd;
    if (defaults.integerForKey(kCounter) != 0 || defaults.objectForKey("other")) ::_exit(12);
    // One descriptor free again: the write takes its lock, then cannot open the store.
    if (last >= 0) ::close(last);
    defaults.setIntegerForKey(3, kCounter);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0) << "reads of an unreadable store must answer nothing";

  // The write was dropped: the store is as it was, with no copy kept aside.
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(fileNames(file.parent_path()),
            (std::vector<std::string>{"com.example.quill.plist", "com.example.quill.plist.lock"}));
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);
  auto other = as<NSString>(defaults.objectForKey("other"));
  EXPECT_TRUE(other && other->UTF8String() == "kept");

  // It said so in one line, naming the key and the failure.
  const std::string logged = readFile(log);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  EXPECT_NE(logged.find(kCounter), std::string::npos) << logged;
  EXPECT_NE(logged.find("Too many open files"), std::string::npos) << logged;
}

TEST_F(NSUserDefaultsTest, AWriteRemovesTemporaryFilesLeftByKilledWriters) {
  defaults.setIntegerForKey(1, kCounter);
  const fs::path preferences = file.parent_path();
  std::ofstream(preferences / "com.example.quill.plist.tmp-a1B2c3") << "<?xml half a store";
  std::ofstream(preferences / "other.plist.tmp-a1B2c3") << "another store's";
  std::ofstream(folder.path() / "outside") << "outside";
  fs::create_symlink(folder.path() / "outside", preferences / "com.example.quill.plist.tmp-link00");

  // The next process's first write has them removed, when it synchronizes.
  NSUserDefaults(file).setIntegerForKey(2, kCounter);
  defaults.synchronize();
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);
  // Only this store's own regular temporary files go; a link of that name stays, and
  // so does what it points at.
  EXPECT_EQ(
      fileNames(preferences),
      (std::vector<std::string>{"com.example.quill.plist", "com.example.quill.plist.lock",
                                "com.example.quill.plist.tmp-link00", "other.plist.tmp-a1B2c3"}));
  EXPECT_EQ(readFile(folder.path() / "outside"), "outside");
}

// What a launch does with the crash counter: read it, then store it raised. The write
// reads the store only if it changed, scans no folder and leaves the syncs to the
// background thread, so the calling thread never waits for the disk.
TEST_F(NSUserDefaultsTest, AReadThenWriteReadsTheStoreOnceAndNeverWaitsForTheDisk) {
  defaults.setIntegerForKey(1, kCounter);
  const auto calls = quillstep::testing::systemCallsOf(
      [] {},
      [&] {
        NSUserDefaults fresh(file);  // as a new process has it
        fresh.setIntegerForKey(fresh.integerForKey(kCounter) + 1, kCounter);
        return true;
      });
  ASSERT_TRUE(calls);
  std::size_t storeOpens = 0;
  for (const auto& call : *calls) {
    if (call.number == SYS_openat && call.path == file.string()) ++storeOpens;
    EXPECT_NE(call.number, SYS_fsync);
    EXPECT_NE(call.number, SYS_fdatasync);
    EXPECT_NE(call.number, SYS_getdents64);
  }
  EXPECT_EQ(storeOpens, 1u);
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);
}

// The store read before a write may have been replaced by then, even by a file of the
// same size: the write then reads it again and keeps what the other writer stored.
TEST_F(NSUserDefaultsTest, AWriteKeepsWhatAnotherWriterStoredSinceTheRead) {
  defaults.setObjectForKey(text("a"), "other");
  defaults.setIntegerForKey(1, kCounter);
  EXPECT_EQ(defaults.integerForKey(kCounter), 1);
  NSUserDefaults(file).setObjectForKey(text("b"), "other");  // the same size
  defaults.setIntegerForKey(2, kCounter);
  auto other = as<NSString>(NSUserDefaults(file).objectForKey("other"));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->UTF8String(), "b");
  EXPECT_EQ(defaults.integerForKey(kCounter), 2);
}

TEST_F(NSUserDefaultsTest, ConcurrentWritersLoseNoKey) {
  constexpr int kWriters = 4;
  constexpr int kWritesEach = 10;
  {
    std::vector<std::jthread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([this, w] {
        // Half share this instance; the others use their own, as another process would.
        NSUserDefaults own(file);
        NSUserDefaults& target = w % 2 == 0 ? defaults : own;
        for (int i = 1; i <= kWritesEach; ++i) {
          target.setIntegerForKey(i, "writer" + std::to_string(w));
        }
      });
    }
  }
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(defaults.integerForKey("writer" + std::to_string(w)), kWritesEach) << w;
  }
}

TEST_F(NSUserDefaultsTest, AWriteSurvivesTheWriterBeingKilled) {
  defaults.setObjectForKey(text("kept"), "other");
  quillstep::testing::AppProcess writer(QS_USER_DEFAULTS_WRITER, {file.string(), kCounter, "5"},
                                        {});
  ASSERT_TRUE(writer.waitForLine("^written$", std::chrono::seconds(60))) << writer.output();
  writer.signal(SIGKILL);  // most likely in the middle of a later write
  const auto exit = writer.wait(std::chrono::seconds(60));
  EXPECT_FALSE(exit.exited);
  EXPECT_EQ(exit.status, SIGKILL);

  // The store parses, holds the first value or a later one, and lost no other key.
  auto store = as<NSDictionary>(readPropertyListFile(file, nullptr));
  ASSERT_TRUE(store) << readFile(file);
  EXPECT_GE(NSUserDefaults(file).integerForKey(kCounter), 5);
  EXPECT_EQ(as<NSString>(store->objectForKey("other"))->UTF8String(), "kept");
}

TEST(NSUserDefaultsStandardTest, LivesInThePreferencesOfTheContainer) {
  auto standard = NSUserDefaults::standardUserDefaults();
  ASSERT_TRUE(standard);
  EXPECT_EQ(standard, NSUserDefaults::standardUserDefaults());
  EXPECT_EQ(standard->plistFile().parent_path().filename(), "Preferences");
  EXPECT_EQ(standard->plistFile().extension(), ".plist");
}

}  // namespace
}  // namespace foundation
