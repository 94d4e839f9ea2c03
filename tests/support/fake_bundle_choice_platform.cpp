/*
 * Each override appends a line to calls and answers from the public scenario fields, matched
 * against the fixed container paths. Delayed main-queue tasks wait in scheduled_ on a manual clock
 * until advanceClock runs them. Every live fake sits in a static registry so a gtest listener can
 * drop all pending tasks after each test. nextLaunch carries stored state into a fresh fake for
 * the next process.
 */
#include "support/fake_bundle_choice_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quillstep::testing {

using foundation::NSDictionary;
using foundation::NSNumber;
using foundation::NSString;

namespace {

// A function-local static, built on first use, so it exists whatever order this file's statics run
// in; the constructor and destructor enter and remove raw pointers.
std::set<FakeBundleChoicePlatform*>& liveFakes() {
  static std::set<FakeBundleChoicePlatform*> fakes;
  return fakes;
}

// Runs after every test, with the fakes still registered at that point.
class DropPendingTasksAtTestEnd : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    FakeBundleChoicePlatform::dropAllPendingTasks();
  }
};

// Registers the listener once, while this file's statics are set up; gtest's listener list owns
// the object made with new.
[[maybe_unused]] const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DropPendingTasksAtTestEnd);
  return true;
}();

}  // namespace

// A 4096-byte regular file and a "1.4.0" package version, matching stampText's default, so a fresh
// fake describes a valid stored bundle.
FakeBundleChoicePlatform::FakeBundleChoicePlatform()
    : bundleAttributes(attributesWithSize(NSNumber::numberWithUnsignedLongLong(4096))),
      info(infoWithVersion(std::make_shared<NSString>("1.4.0"))) {
  liveFakes().insert(this);
}

FakeBundleChoicePlatform::~FakeBundleChoicePlatform() { liveFakes().erase(this); }

void FakeBundleChoicePlatform::dropAllPendingTasks() {
  // Moved out first: dropping a task may destroy the fake it holds.
  std::vector<Scheduled> dropped;
  for (auto* fake : liveFakes()) {
    // The tasks only die when dropped leaves scope after the loop, so a fake that one of them
    // frees is erased from the set after iteration is done.
    std::move(fake->scheduled_.begin(), fake->scheduled_.end(), std::back_inserter(dropped));
    fake->scheduled_.clear();
  }
}

// NSFileType is always present; NSFileSize only when size is non-null, so null gives attributes
// with no size.
std::shared_ptr<const NSDictionary> FakeBundleChoicePlatform::attributesWithSize(
    foundation::id size) {
  NSDictionary::Storage entries{{"NSFileType", std::make_shared<NSString>("NSFileTypeRegular")}};
  if (size) entries.emplace("NSFileSize", std::move(size));
  return std::make_shared<NSDictionary>(std::move(entries));
}

// The identifier is always present; CFBundleShortVersionString only when version is non-null.
std::shared_ptr<const NSDictionary> FakeBundleChoicePlatform::infoWithVersion(
    foundation::id version) {
  NSDictionary::Storage entries{{"CFBundleIdentifier", std::make_shared<NSString>("app.test")}};
  if (version) entries.emplace("CFBundleShortVersionString", std::move(version));
  return std::make_shared<NSDictionary>(std::move(entries));
}

// Copy assignment carries the scenario, storedCounter and activeRemoved over; what is cleared
// afterwards belongs to one process only, and the clock restarts at zero.
std::shared_ptr<FakeBundleChoicePlatform> FakeBundleChoicePlatform::nextLaunch() const {
  auto next = std::make_shared<FakeBundleChoicePlatform>();
  *next = *this;
  next->calls.clear();
  next->logLines.clear();
  next->scheduled_.clear();
  next->now = {};
  return next;
}

// Each task is moved out and erased before it runs, so tasks it schedules cannot break the search,
// and any due by until run in this same call. Example: now 0, tasks due at 100ms and 300ms,
// advanceClock(200ms): the first runs with now at 100ms, the second stays, and now ends at 200ms.
// Equal due times run in scheduling order, since min_element takes the first.
void FakeBundleChoicePlatform::advanceClock(std::chrono::nanoseconds by) {
  const auto until = now + by;
  for (;;) {
    auto next = std::min_element(scheduled_.begin(), scheduled_.end(),
                                 [](const auto& a, const auto& b) { return a.due < b.due; });
    if (next == scheduled_.end() || next->due > until) break;
    now = next->due;
    auto task = std::move(next->task);
    scheduled_.erase(next);
    task();
  }
  now = until;
}

// The key is only recorded; every key reads the same counter, 0 while nothing is stored.
std::int64_t FakeBundleChoicePlatform::integerForKey(const std::string& key) {
  calls.push_back("integerForKey " + key);
  return counter();
}

void FakeBundleChoicePlatform::setIntegerForKey(std::int64_t value, const std::string& key) {
  calls.push_back("setIntegerForKey " + std::to_string(value) + " " + key);
  storedCounter = value;
}

// Enum arguments are recorded as numbers; the answer is one directory URL for kDocuments, or an
// empty list.
std::vector<foundation::NSURLRef> FakeBundleChoicePlatform::URLsForDirectoryInDomains(
    NSSearchPathDirectory directory, NSSearchPathDomainMask domains) {
  calls.push_back("URLsForDirectoryInDomains " + std::to_string(static_cast<unsigned>(directory)) +
                  " " + std::to_string(static_cast<unsigned>(domains)));
  if (!hasDocumentsFolder) return {};
  return {foundation::NSURL::fileURLWithPath(kDocuments, true)};
}

// Only the stored bundle's path can exist, and not once the active folder has been removed.
bool FakeBundleChoicePlatform::fileExistsAtPath(const std::string& path) {
  calls.push_back("fileExistsAtPath " + path);
  return path == kStoredBundle && bundleExists && !activeRemoved;
}

// The error is filled only when the caller passes a place for it.
std::shared_ptr<const NSDictionary> FakeBundleChoicePlatform::attributesOfItemAtPathError(
    const std::string& path, foundation::NSError* error) {
  calls.push_back("attributesOfItemAtPath " + path);
  if (path == kStoredBundle && bundleAttributes) return bundleAttributes;
  if (error) *error = {"NSCocoaErrorDomain", 260, "The file could not be read."};
  return nullptr;
}

// Only removing kActive can succeed; removal then hides both the stored bundle and the stamp.
bool FakeBundleChoicePlatform::removeItemAtURLError(const foundation::NSURL& url,
                                                    foundation::NSError* error) {
  calls.push_back("removeItemAtURL " + url.path());
  if (removalFails || url.path() != kActive) {
    if (error) *error = {"NSCocoaErrorDomain", 513, "Permission denied"};
    return false;
  }
  activeRemoved = true;
  return true;
}

// Reading the stamp succeeds only while stampText is set and the active folder is still there.
std::shared_ptr<const NSString> FakeBundleChoicePlatform::stringWithContentsOfURLEncodingError(
    const foundation::NSURL& url, foundation::NSError* error) {
  calls.push_back("readText " + url.path());
  if (url.path() == kStamp && stampText && !activeRemoved) {
    return std::make_shared<NSString>(*stampText);
  }
  if (error) *error = {"NSCocoaErrorDomain", 260, "The file could not be read."};
  return nullptr;
}

std::shared_ptr<const NSDictionary> FakeBundleChoicePlatform::infoDictionary() {
  calls.push_back("infoDictionary");
  return info;
}

// Only the shipped "main" / "jsbundle" resource is found.
foundation::NSURLRef FakeBundleChoicePlatform::URLForResourceWithExtension(
    const std::string& name, const std::string& extension) {
  calls.push_back("URLForResourceWithExtension " + name + " " + extension);
  if (!hasShippedBundle || name != "main" || extension != "jsbundle") return nullptr;
  return foundation::NSURL::fileURLWithPath(kShippedBundle);
}

// Recorded both ways, so the log line keeps its place among the other calls.
void FakeBundleChoicePlatform::NSLog(std::string_view format,
                                     const std::vector<foundation::NSLogArgument>& arguments) {
  logLines.push_back(foundation::NSLogFormat(format, arguments));
  calls.push_back("NSLog " + logLines.back());
}

// The recorded delay is cut to whole milliseconds: 1500µs shows as "1ms". The task is not run
// here; it falls due at now plus delay.
void FakeBundleChoicePlatform::dispatchAfterMainQueue(std::chrono::nanoseconds delay,
                                                      std::function<void()> task) {
  calls.push_back(
      "dispatchAfterMainQueue " +
      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()) + "ms");
  scheduled_.push_back({now + delay, std::move(task)});
}

}  // namespace quillstep::testing
