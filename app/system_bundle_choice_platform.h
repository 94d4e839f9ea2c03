// The bundle choice's platform operations on the running system.
#pragma once

#include <memory>

#include "app/bundle_choice_platform.h"
#include "dispatch/task_runner.h"

namespace quillstep {

// Over the standard user defaults, the default file manager, the main bundle, the
// system log and the main queue.
class SystemBundleChoicePlatform : public BundleChoicePlatform {
 public:
  // Delayed tasks run on mainQueue, which must outlive this object.
  explicit SystemBundleChoicePlatform(dispatch::TaskRunner& mainQueue) : mainQueue_(mainQueue) {}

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
  dispatch::TaskRunner& mainQueue_;
};

// The process's one instance.
std::shared_ptr<BundleChoicePlatform> systemBundleChoicePlatform();

}  // namespace quillstep
