/*
 * Keeps the runtime's content below views that others added, and calls the content-did-appear
 * observers once, on the first setContent.
 */
#include "runtime/runtime_root_view.h"

#include <iostream>

#include "runtime/element_views.h"

namespace runtime {

void RuntimeRootView::addContentDidAppearObserver(std::function<void()> observer) {
  // An empty function is dropped rather than stored or called.
  if (!observer) return;
  if (contentDidAppear_) {
    observer();
    return;
  }
  observers_.push_back(std::move(observer));
}

void RuntimeRootView::setContent(std::vector<std::shared_ptr<uikit::UIView>> views) {
  // Only views still alive and still inside this view are removed; one moved elsewhere stays where
  // it is.
  for (const auto& old : content_) {
    if (auto view = old.lock(); view && view->superview().get() == this)
      view->removeFromSuperview();
  }
  // Views added by others are taken out and put back, so they stay on top.
  const auto others = subviews();
  for (const auto& view : others) view->removeFromSuperview();
  content_.clear();
  for (const auto& view : views) {
    addSubview(view);
    content_.push_back(view);
  }
  for (const auto& view : others) addSubview(view);

  if (contentDidAppear_) return;
  contentDidAppear_ = true;
  // contentDidAppear_ is already true and the list has been moved out, so an observer that adds
  // another during this loop gets it called at once instead of changing the list being walked.
  auto observers = std::move(observers_);
  observers_.clear();
  for (auto& observer : observers) observer();
}

void RuntimeRootView::showError(const std::string& message) {
  setContent({std::make_shared<ErrorView>(message)});
}

void printViewTree(const std::string& title, const uikit::UIView& view) {
  const uikit::UIView* top = &view;
  std::shared_ptr<uikit::UIView> ancestor;
  // Climbs to the outermost superview; with none, the view itself is printed.
  for (auto parent = view.superview(); parent; parent = parent->superview()) ancestor = parent;
  if (ancestor) top = ancestor.get();
  std::cout << "=== " << title << " ===\n" << top->recursiveDescription() << std::flush;
}

}  // namespace runtime
