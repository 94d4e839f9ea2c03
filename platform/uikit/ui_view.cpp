/*
 * Keeps a view tree where each view owns its subviews and points weakly to its superview, so a
 * tree is freed from its top. A window shows its root controller's view as content sized to
 * itself. One weak pointer, guarded by a mutex, records the key window for isKeyWindow, keyWindow
 * and description.
 */
#include "ui_view.h"

#include <algorithm>
#include <mutex>

namespace uikit {

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
  // Null and self are ignored; re-adding a current child detaches it first, so it moves to the end
  // instead of appearing twice.
  if (!view || view.get() == this) return;
  view->removeFromSuperview();
  subviews_.push_back(view);
  // weak_from_this is empty when this view is not owned by a shared_ptr, which leaves the child
  // with no superview.
  view->superview_ = weak_from_this();
}

void UIView::removeFromSuperview() {
  // The locked parent stays alive while its list is edited.
  auto parent = superview_.lock();
  superview_.reset();
  if (!parent) return;
  auto& siblings = parent->subviews_;
  siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                [this](const auto& v) { return v.get() == this; }),
                 siblings.end());
}

std::string UIView::description() const { return "UIView"; }

std::string UIView::recursiveDescription() const {
  std::string out;
  appendDescription(out, 0);
  return out;
}

void UIView::appendDescription(std::string& out, int depth) const {
  // Two spaces per level. A hidden view's whole subtree is skipped, but the view asked is always
  // written.
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += description();
  out += '\n';
  for (const auto& view : subviews_) {
    if (!view->isHidden()) view->appendDescription(out, depth + 1);
  }
}

std::shared_ptr<UIView> UIViewController::view() {
  if (!view_) view_ = std::make_shared<UIView>();
  return view_;
}

namespace {
std::mutex keyWindowMutex;
std::weak_ptr<UIWindow> currentKeyWindow;
}  // namespace

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  if (rootViewController_) rootViewController_->view()->removeFromSuperview();
  rootViewController_ = std::move(controller);
  if (rootViewController_) {
    auto content = rootViewController_->view();
    // The size is copied once, so resizing the window later leaves the content's frame as it was.
    content->setFrame(CGRect{{0, 0}, frame().size});
    addSubview(content);
  }
}

void UIWindow::makeKeyAndVisible() {
  setHidden(false);
  std::lock_guard lock(keyWindowMutex);
  // shared_from_this needs the window to be owned by a shared_ptr; the cast is needed because it
  // yields a UIView pointer.
  currentKeyWindow = std::static_pointer_cast<UIWindow>(shared_from_this());
}

bool UIWindow::isKeyWindow() const {
  std::lock_guard lock(keyWindowMutex);
  return currentKeyWindow.lock().get() == this;
}

std::shared_ptr<UIWindow> UIWindow::keyWindow() {
  std::lock_guard lock(keyWindowMutex);
  return currentKeyWindow.lock();
}

std::string UIWindow::description() const { return isKeyWindow() ? "UIWindow (key)" : "UIWindow"; }

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
  // The logical size of a common phone screen, in points.
  static const auto screen = std::make_shared<UIScreen>(CGRect{{0, 0}, {390, 844}});
  return screen;
}

}  // namespace uikit
