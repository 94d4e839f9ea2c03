// The subscriber dispatch of the application-delegate base for the two navigation
// events: each registered subscriber that implements the call gets it, in order.
#pragma once

#include <memory>
#include <vector>

#include "app_delegate_dispatch_completions.h"
#include "foundation/ns_url.h"
#include "uikit/app_delegate_subscriber.h"

namespace modules {

using Subscribers = std::vector<std::shared_ptr<uikit::ApplicationDelegateSubscriber>>;

// Every subscriber that implements opening URLs gets url and the options dictionary
// itself, never null (the same object for each); a yes does not stop the others.
// Answers whether any of them answered yes.
bool dispatchOpenURL(const Subscribers& subscribers, uikit::UIApplication& application,
                     const foundation::NSURLRef& url, const uikit::NSDictionaryRef& options);

// Every subscriber that implements continuing user activities gets the activity and a
// completion of its own, joined into one call of handler (see makeJoinedCompletions).
// Answers whether any of them answered yes.
bool dispatchContinueUserActivity(const Subscribers& subscribers, uikit::UIApplication& application,
                                  const std::shared_ptr<const uikit::NSUserActivity>& activity,
                                  RestorationHandler handler);

}  // namespace modules
