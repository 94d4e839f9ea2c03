/*
 * Delegate subscriber for opened URLs and continued user activities, passing each usable URL to
 * LinkingState.
 */
#include "modules/linking_subscriber.h"

#include "foundation/ns_class.h"
#include "modules/linking_state.h"

namespace modules {

bool LinkingSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::applicationOpenURLOptions ||
         selector == uikit::Selector::applicationContinueUserActivityRestorationHandler;
}

bool LinkingSubscriber::applicationOpenURLOptions(uikit::UIApplication&, foundation::NSURLRef url,
                                                  uikit::NSDictionaryRef) {
  // A null url is ignored by receiveURL.
  LinkingState::shared().receiveURL(url);
  return false;
}

bool LinkingSubscriber::applicationContinueUserActivityRestorationHandler(
    uikit::UIApplication&, std::shared_ptr<const uikit::NSUserActivity> activity,
    uikit::UIRestorationHandler completion) {
  // Only web-browsing activities with a page URL count; a null activity or any other type records
  // nothing.
  const bool webLink = activity &&
                       activity->activityType() == uikit::NSUserActivityTypeBrowsingWeb &&
                       activity->webpageURL();
  if (webLink) LinkingState::shared().receiveURL(activity->webpageURL());
  // Called whether or not the activity was a web link, with null for the restorable objects.
  if (completion) completion(nullptr);
  return webLink;
}

}  // namespace modules

NS_REGISTER_CLASS(modules::LinkingSubscriber)
