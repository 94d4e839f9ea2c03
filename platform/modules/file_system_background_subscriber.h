// Keeps the completion handler that the system gives when it wakes the app for the
// events of a background URL session, until the session has delivered them
// (BackgroundSessionCompletions::finishEvents).
#pragma once

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class FileSystemBackgroundSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  bool respondsToSelector(uikit::Selector selector) const override;
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      uikit::UIApplication& application, const std::string& identifier,
      std::function<void()> completionHandler) override;
};

}  // namespace modules
