// The splash screen: a view over the UI runtime's root view from the start until the
// root's content has appeared, or, when the app asked to keep it, until the app hides
// it. The splash-screen subscriber shows it; the splash-screen module keeps or hides it.
// Used on the main thread, as views are.
#pragma once

#include <memory>
#include <mutex>

#include "uikit/ui_view.h"

namespace modules {

class SplashScreenView final : public uikit::UIView {
 public:
  using uikit::UIView::UIView;
  std::string description() const override { return "SplashScreen"; }
};

class SplashScreenController {
 public:
  static SplashScreenController& shared();

  // Puts a new splash view over rootView, covering it, and answers it.
  std::shared_ptr<SplashScreenView> showOver(const std::shared_ptr<uikit::UIView>& rootView);
  // The root under splash has shown its content: removes splash unless the app
  // prevented the automatic hiding.
  void contentDidAppear(const std::weak_ptr<SplashScreenView>& splash);
  // Keeps the splash up once the content appears. Answers whether a splash is up to keep.
  bool preventAutoHide();
  // Removes the splash now; the next one hides on its own again. Answers whether one was up.
  bool hide();
  bool isShown() const;

 private:
  mutable std::mutex mutex_;
  std::weak_ptr<SplashScreenView> shown_;
  bool autoHidePrevented_ = false;
};

}  // namespace modules
