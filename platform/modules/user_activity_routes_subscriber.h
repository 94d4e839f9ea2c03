// Turns user activities that lead to an in-app route into an opened URL of the app's
// own first URL scheme, reported to the JavaScript side by the runtime's link handling.
//
// Two kinds of activity carry a route:
//   - an activity whose userInfo holds kHrefKey, a route path such as "/settings":
//     "<scheme>://" followed by the path, e.g. "quillstep:///settings";
//   - a search continuation (uikit::CSQueryContinuationActionType) whose userInfo holds
//     the query under kSearchQueryKey: "<scheme>:///search?q=<query, percent-encoded>".
// A path must start with a single '/', so it can never name a host.
#pragma once

#include <optional>
#include <string>

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class UserActivityRoutesSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  static constexpr const char* kHrefKey = "href";
  static constexpr const char* kSearchQueryKey = "kCSSearchQueryString";

  bool respondsToSelector(uikit::Selector selector) const override;
  // Reports the activity's route URL when it has one and the app has a URL scheme.
  // Answers no; calls the completion once, with no array.
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> activity,
      uikit::UIRestorationHandler completion) override;

  // The route URL text of activity under scheme, or nothing.
  static std::optional<std::string> routeURLText(const uikit::NSUserActivity& activity,
                                                 const std::string& scheme);
};

}  // namespace modules
