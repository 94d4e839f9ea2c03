/*
 * Checks UIRuntimeFactory. It refuses a delegate of the wrong type and holds its delegate weakly.
 * On start it puts a RuntimeRootView into the window through a view controller and asks
 * app-delegate subscribers to customize it, then renders the bundle once the main queue runs.
 * RecordingSubscriber logs its name whenever it is asked to customize, and answers yes to that one
 * selector only if told to. The fixture empties the shared subscriber registry at both ends.
 */
#include "runtime/ui_runtime_factory.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "runtime/generated_dependency_provider.h"
#include "runtime/runtime_root_view.h"
#include "runtime_test_support.h"
#include "uikit/app_delegate_subscriber.h"

namespace {

using runtime::RuntimeMode;
using runtime::UIRuntimeFactory;
using runtime_test::CountingDelegate;

class RecordingSubscriber : public uikit::ApplicationDelegateSubscriber {
 public:
  RecordingSubscriber(std::vector<std::string>& log, std::string name, bool responds)
      : log_(log), name_(std::move(name)), responds_(responds) {}
  bool respondsToSelector(uikit::Selector selector) const override {
    return responds_ && selector == uikit::Selector::customizeRootView;
  }
  void customizeRootView(const std::shared_ptr<uikit::UIView>& rootView) override {
    log_.push_back(name_);
    received = rootView;
  }
  std::shared_ptr<uikit::UIView> received;

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool responds_;
};

class UIRuntimeFactoryTest : public testing::Test {
 protected:
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override {
    // Work the test left queued runs here, while the fixture's queue and folder still exist and
    // before the registry is cleared.
    mainQueue.runUntilIdle();
    uikit::SubscriberRegistry::shared().removeAllSubscribers();
  }
  runtime_test::ManualTaskRunner mainQueue;
  runtime_test::TemporaryFolder folder;
};

// Threadsafe style re-runs the test in a fresh process for each death instead of forking this one.
// The fatal message names the offending type, or says null.
TEST(UIRuntimeFactoryDeathTest, DelegateThatIsNotTheDelegateBaseIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  runtime_test::ManualTaskRunner mainQueue;
  EXPECT_DEATH(
      UIRuntimeFactory(std::make_shared<foundation::NSObject>(), RuntimeMode::Default, mainQueue),
      "delegate must be a RuntimeFactoryDelegateBase, not foundation::NSObject");
  EXPECT_DEATH(UIRuntimeFactory(nullptr, RuntimeMode::Default, mainQueue),
               "delegate must be a RuntimeFactoryDelegateBase, not null");
}

TEST_F(UIRuntimeFactoryTest, HoldsTheDelegateOnlyWeakly) {
  const auto location = foundation::NSURL::fileURLWithPath("/app/main.jsbundle");
  auto delegate = std::make_shared<CountingDelegate>(std::vector{location});
  delegate->setDependencyProvider(std::make_shared<runtime::GeneratedDependencyProvider>());
  std::weak_ptr<CountingDelegate> watcher = delegate;
  UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);

  EXPECT_EQ(factory.delegate(), delegate);
  // Both bundleLocation calls reach the delegate, as the count of 2 confirms, and answer the
  // delegate's own NSURL pointer.
  EXPECT_EQ(factory.bundleLocation(), location);  // the same object, passed on
  EXPECT_EQ(factory.rootViewFactory().bundleLocation(), location);
  EXPECT_EQ(delegate->bundleLocationCalls, 2);

  // Dropping the test's only strong reference destroys the delegate, and from then on the factory
  // answers null instead of reaching it.
  delegate.reset();
  EXPECT_TRUE(watcher.expired());
  EXPECT_EQ(factory.delegate(), nullptr);
  EXPECT_EQ(factory.bundleLocation(), nullptr);
  EXPECT_EQ(factory.rootViewFactory().bundleLocation(), nullptr);
}

TEST_F(UIRuntimeFactoryTest, StartPutsTheRootViewInTheWindowAndMakesItKey) {
  std::vector<std::string> customized;
  auto first = std::make_shared<RecordingSubscriber>(customized, "first", true);
  auto silent = std::make_shared<RecordingSubscriber>(customized, "silent", false);
  auto second = std::make_shared<RecordingSubscriber>(customized, "second", true);
  for (const auto& subscriber : {first, silent, second}) {
    uikit::SubscriberRegistry::shared().registerSubscriber(subscriber);
  }
  auto delegate = std::make_shared<CountingDelegate>(std::vector{folder.writeBundle(
      "main.jsbundle", "AppRegistry.registerComponent('main', function () { return null; });")});
  UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
  auto window = std::make_shared<uikit::UIWindow>(uikit::UIScreen::mainScreen()->bounds());

  factory.startWithModuleName("main", window, nullptr);

  // The location is asked for inside the start; the bundle runs later on the main queue.
  EXPECT_EQ(delegate->bundleLocationCalls, 1);
  auto controller = window->rootViewController();
  ASSERT_NE(controller, nullptr);
  // CountingDelegate offers no controller, so the factory makes a plain UIViewController, not a
  // subclass.
  EXPECT_EQ(typeid(*controller), typeid(uikit::UIViewController));
  auto rootView = std::dynamic_pointer_cast<runtime::RuntimeRootView>(controller->view());
  ASSERT_NE(rootView, nullptr);
  EXPECT_EQ(rootView->moduleName(), "main");
  EXPECT_EQ(rootView->superview(), window);
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_FALSE(window->isHidden());
  // Subscribers are asked in registration order. silent is skipped because it does not respond to
  // customizeRootView.
  EXPECT_EQ(customized, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(first->received, rootView);
  // No content yet, because the bundle has not run.
  EXPECT_EQ(rootView->subviews().size(), 0u);

  // Running the queue evaluates the bundle, which renders and prints the window tree; stdout is
  // captured so the test can look for that dump.
  testing::internal::CaptureStdout();
  mainQueue.runUntilIdle();
  const auto printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(rootView->contentDidAppear());
  EXPECT_NE(printed.find("=== main rendered ===\nUIWindow (key)\n  RuntimeRootView \"main\"\n"),
            std::string::npos)
      << printed;
}

TEST_F(UIRuntimeFactoryTest, UsesTheControllerTheDelegateOffers) {
  struct CustomController : uikit::UIViewController {};
  struct Delegate : CountingDelegate {
    // With no answers its bundle location is null; this test looks only at the controller.
    Delegate() : CountingDelegate({}) {}
    std::shared_ptr<uikit::UIViewController> rootViewController() override { return controller; }
    std::shared_ptr<uikit::UIViewController> controller = std::make_shared<CustomController>();
  };
  auto delegate = std::make_shared<Delegate>();
  UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
  auto window = std::make_shared<uikit::UIWindow>(uikit::CGRect{{0, 0}, {100, 200}});
  factory.startWithModuleName("main", window, nullptr);
  // The offered controller goes into the window as given, with the root view installed as its
  // view.
  EXPECT_EQ(window->rootViewController(), delegate->controller);
  EXPECT_NE(std::dynamic_pointer_cast<runtime::RuntimeRootView>(delegate->controller->view()),
            nullptr);
}

}  // namespace
