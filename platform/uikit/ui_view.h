// Views, view controllers, windows and the screen, as far as the host and the UI
// runtime use them. A view tree can be written out as indented text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui_geometry.h"

namespace uikit {

class UIView : public std::enable_shared_from_this<UIView> {
 public:
  UIView() = default;
  explicit UIView(CGRect frame) : frame_(frame) {}
  virtual ~UIView() = default;
  UIView(const UIView&) = delete;
  UIView& operator=(const UIView&) = delete;

  CGRect frame() const { return frame_; }
  void setFrame(CGRect frame) { frame_ = frame; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  std::shared_ptr<UIView> superview() const { return superview_.lock(); }
  // Adds view on top of the others, taking it from its previous superview.
  void addSubview(const std::shared_ptr<UIView>& view);
  void removeFromSuperview();

  // One line naming this view and what it shows, without its subviews.
  virtual std::string description() const;
  // This view and every visible view below it, one line each, indented by depth.
  std::string recursiveDescription() const;

 private:
  void appendDescription(std::string& out, int depth) const;

  CGRect frame_{};
  bool hidden_ = false;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::weak_ptr<UIView> superview_;
};

class UIViewController {
 public:
  virtual ~UIViewController() = default;
  // The controller's view, created on first use.
  std::shared_ptr<UIView> view();
  void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

 private:
  std::shared_ptr<UIView> view_;
};

class UIWindow : public UIView {
 public:
  // initWithFrame:
  explicit UIWindow(CGRect frame) : UIView(frame) { setHidden(true); }

  std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
  // Keeps the controller and shows its view as the window's content.
  void setRootViewController(std::shared_ptr<UIViewController> controller);
  // Makes this the application's key window and shows it.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  // The window most recently made key, if it still exists.
  static std::shared_ptr<UIWindow> keyWindow();

  std::string description() const override;

 private:
  std::shared_ptr<UIViewController> rootViewController_;
};

class UIScreen {
 public:
  static std::shared_ptr<UIScreen> mainScreen();
  explicit UIScreen(CGRect bounds) : bounds_(bounds) {}
  CGRect bounds() const { return bounds_; }

 private:
  CGRect bounds_;
};

}  // namespace uikit
