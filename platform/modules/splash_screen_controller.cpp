/*
 * A process-wide controller that adds a splash view over a root view and remembers the last one
 * weakly. The splash is removed when content appears, or only by hide once preventAutoHide has
 * succeeded. A mutex guards the remembered view and the flag.
 */
#include "modules/splash_screen_controller.h"

namespace modules {

SplashScreenController& SplashScreenController::shared() {
  // The instance is never deleted, so it stays usable during static destruction.
  static auto* instance = new SplashScreenController();
  return *instance;
}

std::shared_ptr<SplashScreenView> SplashScreenController::showOver(
    const std::shared_ptr<uikit::UIView>& rootView) {
  // Placed at origin 0,0 with the root view's current size.
  auto splash = std::make_shared<SplashScreenView>(uikit::CGRect{{0, 0}, rootView->frame().size});
  rootView->addSubview(splash);
  std::lock_guard lock(mutex_);
  shown_ = splash;
  return splash;
}

void SplashScreenController::contentDidAppear(const std::weak_ptr<SplashScreenView>& splash) {
  std::lock_guard lock(mutex_);
  // While auto-hide is prevented, content appearing leaves the splash in place until hide.
  if (autoHidePrevented_) return;
  if (auto view = splash.lock()) view->removeFromSuperview();
}

bool SplashScreenController::preventAutoHide() {
  std::lock_guard lock(mutex_);
  const auto view = shown_.lock();
  // Answers false when nothing was shown or the splash is already detached, and leaves the flag
  // unchanged.
  if (!view || !view->superview()) return false;
  autoHidePrevented_ = true;
  return true;
}

bool SplashScreenController::hide() {
  std::lock_guard lock(mutex_);
  autoHidePrevented_ = false;
  const auto view = shown_.lock();
  // Cleared before the check, so a second hide answers false.
  shown_.reset();
  if (!view || !view->superview()) return false;
  view->removeFromSuperview();
  return true;
}

bool SplashScreenController::isShown() const {
  std::lock_guard lock(mutex_);
  const auto view = shown_.lock();
  return view && view->superview();
}

}  // namespace modules
