// A recording fake of the bundle choice's platform: an in-memory app container and
// package, a manual clock for the main queue, and the list of calls in order.
//
// A test's end is the end of its process: the tasks still pending on any fake are
// dropped then. A pending reset owns the platform it runs on, so without that a fake
// and its own queued task would keep each other alive.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/bundle_choice_platform.h"

namespace quillstep::testing {

class FakeBundleChoicePlatform : public BundleChoicePlatform {
 public:
  static constexpr const char* kDocuments = "/container/Documents";
  static constexpr const char* kStoredBundle = "/container/Documents/ota/active/index.bundle";
  static constexpr const char* kStamp = "/container/Documents/ota/active/native-version.txt";
  static constexpr const char* kActive = "/container/Documents/ota/active";
  static constexpr const char* kShippedBundle = "/app/Quillstep.app/main.jsbundle";

  FakeBundleChoicePlatform();
  ~FakeBundleChoicePlatform() override;
  // One fake is one process: a copy would share its pending tasks. nextLaunch() makes
  // the next process's fake.
  FakeBundleChoicePlatform(const FakeBundleChoicePlatform&) = delete;
  FakeBundleChoicePlatform& operator=(const FakeBundleChoicePlatform&) = default;

  // The scenario; the defaults describe a valid stored bundle for version "1.4.0".
  bool hasDocumentsFolder = true;
  std::optional<std::int64_t> storedCounter;  // absent reads as 0
  bool bundleExists = true;
  // The stored bundle's attributes; null makes the attribute read fail.
  std::shared_ptr<const foundation::NSDictionary> bundleAttributes;
  std::optional<std::string> stampText = "1.4.0";  // absent makes the read fail
  std::shared_ptr<const foundation::NSDictionary> info;
  bool removalFails = false;
  bool hasShippedBundle = true;

  // What happened.
  std::vector<std::string> calls;
  std::vector<std::string> logLines;
  bool activeRemoved = false;
  std::chrono::nanoseconds now{0};

  static std::shared_ptr<const foundation::NSDictionary> attributesWithSize(foundation::id size);
  static std::shared_ptr<const foundation::NSDictionary> infoWithVersion(foundation::id version);
  // Moves the manual clock on, running every task that falls due, in due order.
  void advanceClock(std::chrono::nanoseconds by);
  std::size_t pendingTasks() const { return scheduled_.size(); }
  // What the end of the process does to every fake's queue; runs after every test.
  static void dropAllPendingTasks();
  std::int64_t counter() const { return storedCounter.value_or(0); }
  // The same container and package as a new process sees them: what is stored
  // persists; scheduled tasks, calls and log lines do not.
  std::shared_ptr<FakeBundleChoicePlatform> nextLaunch() const;

  std::int64_t integerForKey(const std::string& key) override;
  void setIntegerForKey(std::int64_t value, const std::string& key) override;
  std::vector<foundation::NSURLRef> URLsForDirectoryInDomains(
      NSSearchPathDirectory directory, NSSearchPathDomainMask domains) override;
  bool fileExistsAtPath(const std::string& path) override;
  std::shared_ptr<const foundation::NSDictionary> attributesOfItemAtPathError(
      const std::string& path, foundation::NSError* error) override;
  bool removeItemAtURLError(const foundation::NSURL& url, foundation::NSError* error) override;
  std::shared_ptr<const foundation::NSString> stringWithContentsOfURLEncodingError(
      const foundation::NSURL& url, foundation::NSError* error) override;
  std::shared_ptr<const foundation::NSDictionary> infoDictionary() override;
  foundation::NSURLRef URLForResourceWithExtension(const std::string& name,
                                                   const std::string& extension) override;
  void NSLog(std::string_view format,
             const std::vector<foundation::NSLogArgument>& arguments) override;
  void dispatchAfterMainQueue(std::chrono::nanoseconds delay, std::function<void()> task) override;

 private:
  struct Scheduled {
    std::chrono::nanoseconds due;
    std::function<void()> task;
  };
  std::vector<Scheduled> scheduled_;
};

}  // namespace quillstep::testing
