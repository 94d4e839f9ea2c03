/*
 * Covers each root view passed to the root-view hook with a splash and, for a
 * runtime::RuntimeRootView, has the root's content-appeared observer hand that splash to the
 * controller.
 */
#include "modules/splash_screen_subscriber.h"

#include "foundation/ns_class.h"
#include "modules/splash_screen_controller.h"
#include "runtime/runtime_root_view.h"

namespace modules {

bool SplashScreenSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::customizeRootView;
}

void SplashScreenSubscriber::customizeRootView(const std::shared_ptr<uikit::UIView>& rootView) {
  if (!rootView) return;
  auto splash = SplashScreenController::shared().showOver(rootView);
  if (auto runtimeRoot = std::dynamic_pointer_cast<runtime::RuntimeRootView>(rootView)) {
    // The observer holds the splash weakly, so it keeps no removed splash alive.
    runtimeRoot->addContentDidAppearObserver(
        [weakSplash = std::weak_ptr<SplashScreenView>(splash)] {
          SplashScreenController::shared().contentDidAppear(weakSplash);
        });
  }
}

}  // namespace modules

NS_REGISTER_CLASS(modules::SplashScreenSubscriber)
