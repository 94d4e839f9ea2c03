// The platform operations the bundle choice relies on, and nothing else, so the
// choice can run against the real system, the Linux stand-ins or a recording fake.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ns_file_manager.h"
#include "foundation/ns_log.h"
#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace quillstep {

// The file manager's directory and domain codes.
using foundation::NSSearchPathDirectory;
using foundation::NSSearchPathDomainMask;

class BundleChoicePlatform {
 public:
  virtual ~BundleChoicePlatform() = default;

  // Standard user defaults. An absent or unconvertible value reads as 0.
  virtual std::int64_t integerForKey(const std::string& key) = 0;
  virtual void setIntegerForKey(std::int64_t value, const std::string& key) = 0;

  // File manager.
  virtual std::vector<foundation::NSURLRef> URLsForDirectoryInDomains(
      NSSearchPathDirectory directory, NSSearchPathDomainMask domains) = 0;
  virtual bool fileExistsAtPath(const std::string& path) = 0;
  // The item's attributes (the size under "NSFileSize"), or null with error filled.
  virtual std::shared_ptr<const foundation::NSDictionary> attributesOfItemAtPathError(
      const std::string& path, foundation::NSError* error) = 0;
  virtual bool removeItemAtURLError(const foundation::NSURL& url, foundation::NSError* error) = 0;

  // The whole file as UTF-8 text, or null with error filled.
  virtual std::shared_ptr<const foundation::NSString> stringWithContentsOfURLEncodingError(
      const foundation::NSURL& url, foundation::NSError* error) = 0;

  // Main bundle.
  virtual std::shared_ptr<const foundation::NSDictionary> infoDictionary() = 0;
  virtual foundation::NSURLRef URLForResourceWithExtension(const std::string& name,
                                                           const std::string& extension) = 0;

  // System log; the format is the host's own, the arguments are only substituted.
  virtual void NSLog(std::string_view format,
                     const std::vector<foundation::NSLogArgument>& arguments) = 0;

  // Runs task once on the main queue, no earlier than delay from now.
  virtual void dispatchAfterMainQueue(std::chrono::nanoseconds delay,
                                      std::function<void()> task) = 0;
};

}  // namespace quillstep
