/*
 * Checks RuntimeRootView's content-did-appear notice, and how new content and error views replace
 * the old while staying beneath other subviews. Splash is a plain view whose description marks it
 * in recursiveDescription output.
 */
#include "runtime/runtime_root_view.h"

#include <gtest/gtest.h>

#include "runtime/element_views.h"

namespace {

class Splash : public uikit::UIView {
 public:
  std::string description() const override { return "SplashScreen"; }
};

// The second setContent does not tell the early observer again. An observer added after the
// content appeared is called inside addContentDidAppearObserver itself.
TEST(RuntimeRootViewTest, ContentDidAppearIsToldOnceAndToLateObserversAtOnce) {
  runtime::RuntimeRootView root("main");
  int early = 0, late = 0;
  root.addContentDidAppearObserver([&] { ++early; });
  EXPECT_FALSE(root.contentDidAppear());
  root.setContent({std::make_shared<runtime::TextElementView>("one")});
  root.setContent({std::make_shared<runtime::TextElementView>("two")});
  EXPECT_EQ(early, 1);
  root.addContentDidAppearObserver([&] { ++late; });
  EXPECT_EQ(late, 1);
}

TEST(RuntimeRootViewTest, NewContentReplacesTheOldAndStaysBelowOtherViews) {
  auto root = std::make_shared<runtime::RuntimeRootView>("main");
  root->setContent({std::make_shared<runtime::TextElementView>("old")});
  root->addSubview(std::make_shared<Splash>());
  root->setContent({std::make_shared<runtime::ContainerElementView>(),
                    std::make_shared<runtime::TextElementView>("new")});
  // Two content views replace the single old text and are placed before the splash, so they sit
  // below it. Children are indented by two spaces.
  EXPECT_EQ(root->recursiveDescription(),
            "RuntimeRootView \"main\"\n  View\n  Text \"new\"\n  SplashScreen\n");
  // showError swaps the content for an error view and leaves non-content subviews where they are.
  root->showError("no bundle");
  EXPECT_EQ(root->recursiveDescription(),
            "RuntimeRootView \"main\"\n  ErrorView \"no bundle\"\n  SplashScreen\n");
}

}  // namespace
