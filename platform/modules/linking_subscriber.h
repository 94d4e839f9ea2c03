// Records opened URLs and web links as the latest URL and announces them to the linking
// module. It never claims a URL, so the runtime's own link handling still gets it.
#pragma once

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class LinkingSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  bool respondsToSelector(uikit::Selector selector) const override;
  // Records url; answers no.
  bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override;
  // Records the web page URL of a web-browsing activity and answers yes; answers no
  // for any other activity. Calls the completion once, with no array.
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> activity,
      uikit::UIRestorationHandler completion) override;
};

}  // namespace modules
