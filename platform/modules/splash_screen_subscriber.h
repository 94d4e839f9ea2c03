// Shows the splash screen over the UI runtime's root view until the runtime reports
// that the root's content has appeared (see SplashScreenController). It serves no
// application-delegate call, only the root-view hook.
#pragma once

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class SplashScreenSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  bool respondsToSelector(uikit::Selector selector) const override;
  // A root view that is no runtime::RuntimeRootView never reports its content, so its
  // splash stays until the splash-screen module hides it.
  void customizeRootView(const std::shared_ptr<uikit::UIView>& rootView) override;
};

}  // namespace modules
