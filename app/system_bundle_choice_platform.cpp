#include "app/system_bundle_choice_platform.h"

#include "dispatch/main_queue.h"
#include "foundation/ns_bundle.h"
#include "foundation/ns_file_manager.h"
#include "foundation/ns_string.h"
#include "foundation/ns_user_defaults.h"

namespace quillstep {
using foundation::NSDictionary;
using foundation::NSURLRef;

std::int64_t SystemBundleChoicePlatform::integerForKey(const std::string& key) {
  return foundation::NSUserDefaults::standardUserDefaults()->integerForKey(key);
}
namespace {
// How long after a counter write its sync to the disk waits: by then the bundle the write
// was made for has begun to load, so the launch never waits for the disk.
constexpr auto kStoreSyncDelay = std::chrono::seconds(1);
}  // namespace

void SystemBundleChoicePlatform::setIntegerForKey(std::int64_t value, const std::string& key) {
  foundation::NSUserDefaults::standardUserDefaults()->setIntegerForKey(value, key);
  dispatchAfterMainQueue(kStoreSyncDelay,
                         [] { foundation::NSUserDefaults::standardUserDefaults()->synchronize(); });
}

std::vector<NSURLRef> SystemBundleChoicePlatform::URLsForDirectoryInDomains(
    NSSearchPathDirectory directory, NSSearchPathDomainMask domains) {
  return foundation::NSFileManager::defaultManager()->URLsForDirectoryInDomains(directory, domains);
}
bool SystemBundleChoicePlatform::fileExistsAtPath(const std::string& path) {
  return foundation::NSFileManager::defaultManager()->fileExistsAtPath(path);
}
std::shared_ptr<const NSDictionary> SystemBundleChoicePlatform::attributesOfItemAtPathError(
    const std::string& path, foundation::NSError* error) {
  return foundation::NSFileManager::defaultManager()->attributesOfItemAtPathError(path, error);
}
bool SystemBundleChoicePlatform::removeItemAtURLError(const foundation::NSURL& url,
                                                      foundation::NSError* error) {
  return foundation::NSFileManager::defaultManager()->removeItemAtURLError(url, error);
}

namespace {
// The only text file read here is the version stamp, which names a version: a few
// bytes. A larger file, or a link in its place, is no stamp and reads as unreadable,
// so that whatever it holds or points to never reaches memory or the log.
constexpr std::size_t kStampSizeLimit = 64 * 1024;
}  // namespace

std::shared_ptr<const foundation::NSString>
SystemBundleChoicePlatform::stringWithContentsOfURLEncodingError(const foundation::NSURL& url,
                                                                 foundation::NSError* error) {
  return foundation::stringWithContentsOfURLEncodingError(
      url, foundation::NSStringEncoding::NSUTF8StringEncoding, error,
      {.sizeLimit = kStampSizeLimit, .followLastLink = false});
}

std::shared_ptr<const NSDictionary> SystemBundleChoicePlatform::infoDictionary() {
  return foundation::NSBundle::mainBundle()->infoDictionary();
}
NSURLRef SystemBundleChoicePlatform::URLForResourceWithExtension(const std::string& name,
                                                                 const std::string& extension) {
  return foundation::NSBundle::mainBundle()->URLForResourceWithExtension(name, extension);
}

void SystemBundleChoicePlatform::NSLog(std::string_view format,
                                       const std::vector<foundation::NSLogArgument>& arguments) {
  foundation::NSLogv(format, arguments);
}

void SystemBundleChoicePlatform::dispatchAfterMainQueue(std::chrono::nanoseconds delay,
                                                        std::function<void()> task) {
  mainQueue_.after(delay, std::move(task));
}

std::shared_ptr<BundleChoicePlatform> systemBundleChoicePlatform() {
  static const auto platform =
      std::make_shared<SystemBundleChoicePlatform>(dispatch::MainQueue::main());
  return platform;
}

}  // namespace quillstep
