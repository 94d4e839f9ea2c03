#include "app_delegate_dispatch.h"

#include <utility>

namespace modules {

using uikit::Selector;

bool dispatchOpenURL(const Subscribers& subscribers, uikit::UIApplication& application,
                     const foundation::NSURLRef& url, const uikit::NSDictionaryRef& options) {
  bool handled = false;
  for (const auto& subscriber : subscribers) {
    if (!subscriber->respondsToSelector(Selector::applicationOpenURLOptions)) continue;
    const bool answer = subscriber->applicationOpenURLOptions(application, url, options);
    handled = handled || answer;
  }
  return handled;
}

bool dispatchContinueUserActivity(const Subscribers& subscribers, uikit::UIApplication& application,
                                  const std::shared_ptr<const uikit::NSUserActivity>& activity,
                                  RestorationHandler handler) {
  // Counted before any is called, so a completion called at once cannot end the count early.
  Subscribers responders;
  for (const auto& subscriber : subscribers) {
    if (subscriber->respondsToSelector(
            Selector::applicationContinueUserActivityRestorationHandler)) {
      responders.push_back(subscriber);
    }
  }
  auto completions = makeJoinedCompletions(responders.size(), std::move(handler));
  bool handled = false;
  for (std::size_t i = 0; i < responders.size(); ++i) {
    // Handed over, not copied: the subscriber alone decides how long its completion lives.
    const bool answer = responders[i]->applicationContinueUserActivityRestorationHandler(
        application, activity, std::move(completions[i]));
    handled = handled || answer;
  }
  return handled;
}

}  // namespace modules
