// The UI runtime's root view: it holds what the JavaScript root renders, and tells
// observers (e.g. a splash screen) once content is first in place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/ui_view.h"

namespace runtime {

class RuntimeRootView : public uikit::UIView {
 public:
  explicit RuntimeRootView(std::string moduleName) : moduleName_(std::move(moduleName)) {}

  const std::string& moduleName() const { return moduleName_; }

  // Called once, when content is first in place. An observer added after that is
  // called at once, so a late observer does not wait forever.
  void addContentDidAppearObserver(std::function<void()> observer);
  bool contentDidAppear() const { return contentDidAppear_; }

  // Replaces the views the runtime put here before. Views that others added (a splash
  // screen) stay above the content. The first content tells the observers.
  void setContent(std::vector<std::shared_ptr<uikit::UIView>> views);
  // Replaces the content with an error view showing message. The error counts as
  // content for the observers: a splash screen must not hide it.
  void showError(const std::string& message);

  std::string description() const override { return "RuntimeRootView \"" + moduleName_ + "\""; }

 private:
  std::string moduleName_;
  std::vector<std::weak_ptr<uikit::UIView>> content_;
  std::vector<std::function<void()>> observers_;
  bool contentDidAppear_ = false;
};

// Writes the view tree of the window that holds view (or of view itself when it is in
// no window) to standard output, under the line "=== <title> ===", and flushes it.
void printViewTree(const std::string& title, const uikit::UIView& view);

}  // namespace runtime
