// A user activity the system asks the app to continue (Handoff, a web link, search).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace uikit {

inline constexpr const char* NSUserActivityTypeBrowsingWeb = "NSUserActivityTypeBrowsingWeb";
// The activity type of a continued search-results query.
inline constexpr const char* CSQueryContinuationActionType =
    "com.apple.corespotlightquerycontinuation";

class NSUserActivity final : public foundation::NSObject {
 public:
  explicit NSUserActivity(std::string activityType) : activityType_(std::move(activityType)) {}
  const std::string& activityType() const { return activityType_; }
  foundation::NSURLRef webpageURL() const { return webpageURL_; }
  void setWebpageURL(foundation::NSURLRef url) { webpageURL_ = std::move(url); }
  std::shared_ptr<const foundation::NSDictionary> userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const foundation::NSDictionary> info) {
    userInfo_ = std::move(info);
  }
  std::string description() const override { return "<NSUserActivity " + activityType_ + ">"; }

 private:
  std::string activityType_;
  foundation::NSURLRef webpageURL_;
  std::shared_ptr<const foundation::NSDictionary> userInfo_;
};

// The system's restoration handler: an array of restorable objects, or no array (null).
using UIRestorationHandler = std::function<void(std::shared_ptr<const foundation::NSArray>)>;

}  // namespace uikit
