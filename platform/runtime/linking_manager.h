// The runtime's link handling: opened URLs and web-browsing user activities are
// reported to the JavaScript side (the "url" listeners of Linking).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "uikit/ui_application_delegate.h"
#include "uikit/ui_user_activity.h"

namespace runtime {

class LinkingManager {
 public:
  // Reports url's absoluteString. Answers true.
  static bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                        const foundation::NSDictionary::Storage& options);

  // Reports the web page URL of a web-browsing activity that has one; reports nothing
  // for anything else. Answers true. The restoration handler is never called and is
  // released when this returns.
  static bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> activity,
      uikit::UIRestorationHandler restorationHandler);

  // Who hears the reported URLs: every running JavaScript context, and tests. Observers
  // are called on the reporting thread, in the order they were added.
  using URLObserver = std::function<void(const std::string& url)>;
  using ObserverToken = std::uint64_t;
  static ObserverToken addURLObserver(URLObserver observer);
  static void removeURLObserver(ObserverToken token);

 private:
  static void reportURL(const std::string& url);
};

}  // namespace runtime
