/*
 * Drives a TestAppDelegate's launch with a recording platform, with the delegate, platform and
 * subscribers all writing to one call log and subscribers held in the process-wide registry. The
 * tests fix the order of the launch steps, with subscribers last. They check that one factory is
 * reachable through both accessors and has the runtime delegate as its delegate, and that the
 * window is created but left hidden and unkeyed for the factory. They also check that only the app
 * delegate owns the runtime delegate, that launch options pass on unchanged, and that launch
 * answers yes whatever the subscribers say.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "recording_app_delegate_platform.h"
#include "uikit/app_delegate_subscriber.h"

namespace quillstep {
namespace {

using modules::test_support::DelegateCallLog;
using modules::test_support::RecordingSubscriber;
using ::testing::ElementsAre;
using testing::RecordingAppDelegatePlatform;
using testing::TestAppDelegate;
using uikit::Selector;

class AppDelegateLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }

  std::shared_ptr<RecordingSubscriber> subscribe(const std::string& name, bool implementsLaunch,
                                                 bool answer = false) {
    std::set<Selector> implemented;
    // Without implementsLaunch the subscriber is still registered but declares no launch selector,
    // so it should not be called.
    if (implementsLaunch) implemented.insert(Selector::applicationDidFinishLaunchingWithOptions);
    auto subscriber = std::make_shared<RecordingSubscriber>(name, implemented, log, answer);
    uikit::SubscriberRegistry::shared().registerSubscriber(subscriber);
    return subscriber;
  }
  bool launch(uikit::NSDictionaryRef options) {
    return delegate->applicationDidFinishLaunchingWithOptions(application, std::move(options));
  }

  // One log shared by the delegate, the platform and the subscribers, so their entries interleave
  // in a single order.
  std::shared_ptr<DelegateCallLog> log = std::make_shared<DelegateCallLog>();
  std::shared_ptr<RecordingAppDelegatePlatform> platform =
      std::make_shared<RecordingAppDelegatePlatform>(log);
  std::shared_ptr<TestAppDelegate> delegate = std::make_shared<TestAppDelegate>(platform, log);
  uikit::UIApplication application;
};

TEST_F(AppDelegateLaunchTest, RunsItsStepsInOrderAndTheSubscribersLast) {
  subscribe("first", true);
  subscribe("second", true);
  // No window before launch; launch creates and stores it.
  EXPECT_EQ(delegate->window(), nullptr);
  EXPECT_TRUE(launch(nullptr));
  // Subscribers run after the factory has been started, in registration order.
  EXPECT_THAT(
      log->calls,
      ElementsAre("delegate created", "factory created with the delegate", "provider created",
                  "provider given to the delegate", "runtimeDelegate set", "runtimeFactory set",
                  "factory handed to the base", "main screen bounds read", "window created",
                  "window stored", "platform configured", "factory started with main",
                  "first launch", "second launch"));
}

TEST_F(AppDelegateLaunchTest, KeepsOneFactoryWhoseDelegateIsTheRuntimeDelegate) {
  launch(nullptr);
  // The platform holds the factory weakly; locking it shows it is still owned after launch.
  auto factory = platform->factory.lock();
  ASSERT_TRUE(factory);
  EXPECT_EQ(delegate->runtimeFactory(), factory);
  EXPECT_EQ(delegate->uiRuntimeFactory(), factory);
  EXPECT_EQ(factory->delegate(), delegate->runtimeDelegate());
  ASSERT_TRUE(delegate->runtimeDelegate()->dependencyProvider());
  EXPECT_EQ(factory->startedWindow, delegate->window());
}

TEST_F(AppDelegateLaunchTest, LeavesShowingTheWindowToTheFactory) {
  launch(nullptr);
  ASSERT_TRUE(delegate->window());
  // A new window starts hidden. Launch neither makes it key nor gives it a root controller, and
  // leaves both to the factory.
  EXPECT_FALSE(delegate->window()->isKeyWindow());
  EXPECT_TRUE(delegate->window()->isHidden());
  EXPECT_EQ(delegate->window()->rootViewController(), nullptr);
}

// The factory holds its delegate weakly: the app delegate's field is the only owner.
TEST_F(AppDelegateLaunchTest, TheRuntimeDelegateLivesOnlyThroughItsField) {
  launch(nullptr);
  std::weak_ptr<RuntimeDelegate> runtimeDelegate = delegate->runtimeDelegate();
  auto factory = platform->factory.lock();
  // Dropping the app delegate frees the runtime delegate even though the factory, held here, is
  // still alive.
  delegate.reset();
  EXPECT_TRUE(runtimeDelegate.expired());
  EXPECT_EQ(factory->delegate(), nullptr);
}

TEST_F(AppDelegateLaunchTest, LaunchOptionsReachTheFactoryAndTheSubscribers) {
  auto url = foundation::NSURL::URLWithString("quillstep:///start");
  auto withEntries = std::make_shared<const foundation::NSDictionary>(
      foundation::NSDictionary::Storage{{uikit::UIApplicationLaunchOptionsURLKey, url}});
  const std::vector<uikit::NSDictionaryRef> forms = {
      nullptr, std::make_shared<const foundation::NSDictionary>(), withEntries};
  for (const auto& options : forms) {
    SCOPED_TRACE(options ? std::to_string(options->count()) + " entries" : "absent");
    uikit::SubscriberRegistry::shared().removeAllSubscribers();
    log->dictionaries.clear();
    subscribe("subscriber", true);
    // A fresh platform and delegate per form, so platform->factory is the factory this launch
    // started.
    platform = std::make_shared<RecordingAppDelegatePlatform>(log);
    delegate = std::make_shared<TestAppDelegate>(platform, log);
    launch(options);

    auto started = platform->factory.lock()->startedOptions;
    if (!options) {
      // Absent options stay absent for the factory; no empty dictionary is put in their place.
      EXPECT_EQ(started, nullptr);
    } else {
      ASSERT_NE(started, nullptr);
      // The factory may get another dictionary object, so the entries are compared rather than the
      // pointers.
      EXPECT_EQ(started->entries(), options->entries());  // the same value objects
      if (options->count() > 0) {
        EXPECT_EQ(started->objectForKey(uikit::UIApplicationLaunchOptionsURLKey), url);
      }
    }
    // Subscribers get the options pointer itself, null included.
    EXPECT_THAT(log->dictionaries, ElementsAre(options));  // exactly as received
  }
}

TEST_F(AppDelegateLaunchTest, AnswersTrueWhateverTheSubscribersAnswer) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, bool>> subscribers;  // implements, answer
  };
  const std::vector<Case> cases = {
      {"no subscriber", {}},
      {"none implementing", {{false, false}, {false, false}}},
      {"all answering false", {{true, false}, {true, false}}},
      {"one answering true", {{true, false}, {true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uikit::SubscriberRegistry::shared().removeAllSubscribers();
    // All are named s, since only implementing and answering matter here.
    for (const auto& [implements, answer] : c.subscribers) subscribe("s", implements, answer);
    // A fresh delegate per case; the result is true whether subscribers implement launch or answer
    // true or false.
    auto fresh =
        std::make_shared<TestAppDelegate>(std::make_shared<RecordingAppDelegatePlatform>(log), log);
    EXPECT_TRUE(fresh->applicationDidFinishLaunchingWithOptions(application, nullptr));
  }
}

}  // namespace
}  // namespace quillstep
