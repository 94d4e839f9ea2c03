/*
 * Tests AppDelegateBase, which forwards application-delegate calls to the subscribers in the
 * shared SubscriberRegistry. Each test registers RecordingSubscribers that declare the selectors
 * they implement. They append to one shared DelegateCallLog, so the log shows which subscribers
 * were reached, in what order, and with which arguments. Because the registry is process-wide, the
 * fixture empties it before and after every test. The tests cover which selectors the base
 * answers, how the answers of launch, open-URL and user-activity calls are formed, why a subclass
 * that overrides the host forms never intercepts the system calls, and how the base holds the
 * runtime factory.
 */
#include "modules/app_delegate_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/recording_subscriber.h"
#include "uikit/app_delegate_subscriber.h"

namespace modules {
namespace {

using test_support::DelegateCallLog;
using test_support::RecordingSubscriber;
using ::testing::ElementsAre;
using uikit::Selector;

// An app delegate that overrides the host's forms of the two navigation events, as the
// app's delegate does, and counts the calls that reach them.
class OverridingDelegate : public AppDelegateBase {
 public:
  // Both overrides answer false and count the call. The system path answers true from the
  // subscribers, so a true result with a count of 0 shows that the override was bypassed.
  bool openURLInHostForm(uikit::UIApplication&, foundation::NSURLRef,
                         uikit::NSDictionaryRef) override {
    ++overrideCalls;
    return false;
  }
  bool continueUserActivityInHostForm(uikit::UIApplication&,
                                      std::shared_ptr<const uikit::NSUserActivity>,
                                      RestorationHandler) override {
    ++overrideCalls;
    return false;
  }
  // Counts the calls that reach either override.
  int overrideCalls = 0;
};

class AppDelegateBaseTest : public ::testing::Test {
 protected:
  // The registry outlives each test, so clearing it on both sides keeps subscribers from leaking
  // between tests.
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }

  // The subscriber gets a name, the selectors it implements, the shared log, and the answer it
  // gives from each call it implements. Registering in order fixes the dispatch order that the log
  // then shows.
  std::shared_ptr<RecordingSubscriber> subscribe(std::string name, std::set<Selector> implemented,
                                                 bool answer = false) {
    auto subscriber =
        std::make_shared<RecordingSubscriber>(std::move(name), std::move(implemented), log, answer);
    uikit::SubscriberRegistry::shared().registerSubscriber(subscriber);
    return subscriber;
  }

  uikit::UIApplication application;
  AppDelegateBase base;
  std::shared_ptr<DelegateCallLog> log = std::make_shared<DelegateCallLog>();
  // The log keeps this pointer, so tests compare URLs by identity.
  foundation::NSURLRef url = foundation::NSURL::URLWithString("quillstep:///settings");
};

TEST_F(AppDelegateBaseTest, RespondsToEveryDelegateCallButTheRootViewHook) {
  for (auto selector :
       {Selector::applicationDidFinishLaunchingWithOptions, Selector::applicationOpenURLOptions,
        Selector::applicationContinueUserActivityRestorationHandler,
        Selector::applicationHandleEventsForBackgroundURLSessionCompletionHandler,
        Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken,
        Selector::applicationDidFailToRegisterForRemoteNotificationsWithError,
        Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler}) {
    // The selector is printed as a number on failure, which names the call that was not answered.
    EXPECT_TRUE(base.respondsToSelector(selector)) << static_cast<int>(selector);
  }
  // The root-view hook is not claimed, and the base has no window of its own.
  EXPECT_FALSE(base.respondsToSelector(Selector::customizeRootView));
  EXPECT_EQ(base.window(), nullptr);
}

TEST_F(AppDelegateBaseTest, LaunchReachesEveryImplementingSubscriberInOrderWithTheSameOptions) {
  subscribe("first", {Selector::applicationDidFinishLaunchingWithOptions});
  // "silent" implements only open-URL, so launch must skip it, and the log lists only "first" and
  // "last".
  subscribe("silent", {Selector::applicationOpenURLOptions});
  subscribe("last", {Selector::applicationDidFinishLaunchingWithOptions});

  // Null, empty and populated options are each passed to the subscribers unchanged; launch does
  // not turn null into an empty dictionary.
  const uikit::NSDictionaryRef cases[] = {
      nullptr,
      std::make_shared<const foundation::NSDictionary>(),
      std::make_shared<const foundation::NSDictionary>(
          foundation::NSDictionary::Storage{{uikit::UIApplicationLaunchOptionsURLKey, url}}),
  };
  for (const auto& launchOptions : cases) {
    *log = {};
    // The log is reset for each case, so the expectations see only this launch.
    EXPECT_TRUE(base.applicationDidFinishLaunchingWithOptions(application, launchOptions));
    EXPECT_THAT(log->calls, ElementsAre("first launch", "last launch"));
    // Both subscribers receive the same dictionary pointer, or null in the first case.
    EXPECT_THAT(log->dictionaries, ElementsAre(launchOptions, launchOptions));
  }
}

TEST_F(AppDelegateBaseTest, LaunchAnswersTrueWhateverTheSubscribersAnswer) {
  // Launch answers true with no subscribers, with one that implements nothing, and with one that
  // answers false; only "no" is logged.
  EXPECT_TRUE(base.applicationDidFinishLaunchingWithOptions(application, nullptr));
  subscribe("none", {});
  EXPECT_TRUE(base.applicationDidFinishLaunchingWithOptions(application, nullptr));
  subscribe("no", {Selector::applicationDidFinishLaunchingWithOptions}, false);
  EXPECT_TRUE(base.applicationDidFinishLaunchingWithOptions(application, nullptr));
  EXPECT_THAT(log->calls, ElementsAre("no launch"));
}

TEST_F(AppDelegateBaseTest, KeepsOneReferenceToTheRuntimeFactoryAndReleasesThePreviousOne) {
  // The factory is only held here, never used: an owner object stands in for it, and the
  // handle points at that owner without ever being dereferenced.
  auto makeFactory = [](const std::shared_ptr<int>& owner) {
    // The aliasing constructor shares ownership of the int while the handle points at it as a
    // factory, so the factory's lifetime can be watched through the int.
    return std::shared_ptr<runtime::UIRuntimeFactory>(
        owner, reinterpret_cast<runtime::UIRuntimeFactory*>(owner.get()));
  };
  auto firstOwner = std::make_shared<int>(1);
  std::weak_ptr<int> first = firstOwner;
  auto firstFactory = makeFactory(firstOwner);
  // After this reset, only the factory handle keeps the int alive.
  firstOwner.reset();
  EXPECT_EQ(base.uiRuntimeFactory(), nullptr);

  base.setUIRuntimeFactory(firstFactory);
  EXPECT_EQ(base.uiRuntimeFactory(), firstFactory);
  // The base holds exactly one copy of the factory.
  EXPECT_EQ(firstFactory.use_count(), 2);  // the caller's and the base's
  firstFactory.reset();
  // With the caller's copy gone, the base's copy alone keeps the first owner alive.
  EXPECT_FALSE(first.expired());

  auto secondOwner = std::make_shared<int>(2);
  auto secondFactory = makeFactory(secondOwner);
  base.setUIRuntimeFactory(secondFactory);
  // Setting the second factory drops the base's copy of the first, and nothing else held it.
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(base.uiRuntimeFactory(), secondFactory);
}

TEST_F(AppDelegateBaseTest, OpenedURLReachesEveryImplementingSubscriberAndAnswersTheirOr) {
  struct Case {
    std::vector<bool> answers;  // one implementing subscriber per answer
    bool expected;
  };
  // No implementers answer false; any single true makes the answer true.
  const Case cases[] = {
      {{}, false},           {{false}, false},      {{false, false}, false},
      {{true, false}, true}, {{false, true}, true}, {{true, true}, true},
  };
  for (const auto& c : cases) {
    uikit::SubscriberRegistry::shared().removeAllSubscribers();
    *log = {};
    // The bystander answers true but does not implement open-URL. Its yes must not count, and it
    // must not appear in the log.
    subscribe("bystander", {Selector::applicationDidFinishLaunchingWithOptions}, true);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      subscribe(std::to_string(i), {Selector::applicationOpenURLOptions}, c.answers[i]);
    }
    const auto options = std::make_shared<const foundation::NSDictionary>();

    // dispatchOpenURL is the entry that both the system form and the host form of the base lead
    // to.
    EXPECT_EQ(base.dispatchOpenURL(application, url, options), c.expected);

    // A yes does not stop the others; each gets the same URL and the same dictionary.
    ASSERT_EQ(log->calls.size(), c.answers.size());
    // Log entry i belongs to subscriber i, because subscribers are reached in registration order
    // and the bystander is never logged.
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(log->calls[i], std::to_string(i) + " open-url");
      EXPECT_EQ(log->urls[i], url);
      EXPECT_EQ(log->dictionaries[i], options);
    }
  }
}

TEST_F(AppDelegateBaseTest, SystemOpenURLCallPassesItsDictionaryOnAndAbsentAsEmpty) {
  subscribe("a", {Selector::applicationOpenURLOptions}, true);
  // The call goes through the UIApplicationDelegate interface, as the system calls it.
  uikit::UIApplicationDelegate& delegate = base;

  // A null options dictionary reaches the subscribers as an empty dictionary instead of null.
  EXPECT_TRUE(delegate.applicationOpenURLOptions(application, url, nullptr));
  ASSERT_NE(log->dictionaries.at(0), nullptr);
  EXPECT_EQ(log->dictionaries[0]->count(), 0u);

  const auto options = std::make_shared<const foundation::NSDictionary>(
      foundation::NSDictionary::Storage{{"key", std::make_shared<foundation::NSString>("app")}});
  EXPECT_TRUE(delegate.applicationOpenURLOptions(application, url, options));
  // A given dictionary is passed on as the same pointer.
  EXPECT_EQ(log->dictionaries.at(1), options);
}

TEST_F(AppDelegateBaseTest, SystemCallsGoToTheSubscribersAndNeverToTheHostForms) {
  auto subscriber = subscribe("a",
                              {Selector::applicationOpenURLOptions,
                               Selector::applicationContinueUserActivityRestorationHandler},
                              true);
  // With completeAtOnce the subscriber calls its completion while still inside the delegate call.
  subscriber->completeAtOnce = true;  // with no array
  OverridingDelegate delegate;
  uikit::UIApplicationDelegate& asSystemSees = delegate;

  EXPECT_TRUE(asSystemSees.applicationOpenURLOptions(application, url, nullptr));
  std::shared_ptr<const foundation::NSArray> restored;
  int systemHandlerCalls = 0;
  // The promise lives in a shared_ptr that the handler captures by copy, so the handler can set it
  // whenever it runs. The wait below then holds the checks until the handler has run.
  auto done = std::make_shared<std::promise<void>>();
  EXPECT_TRUE(asSystemSees.applicationContinueUserActivityRestorationHandler(
      application, std::make_shared<uikit::NSUserActivity>("type"),
      [&, done](std::shared_ptr<const foundation::NSArray> objects) {
        restored = std::move(objects);
        ++systemHandlerCalls;
        done->set_value();
      }));
  done->get_future().wait();

  // Neither override ran: the system forms go straight to the subscribers.
  EXPECT_EQ(delegate.overrideCalls, 0);
  EXPECT_THAT(log->calls, ElementsAre("a open-url", "a continue-activity"));
  // The joined list is always present, so the system gets an array, here an empty one.
  EXPECT_EQ(systemHandlerCalls, 1);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->count(), 0u);

  // Called in the host's form, the override answers.
  EXPECT_FALSE(delegate.openURLInHostForm(application, url,
                                          std::make_shared<const foundation::NSDictionary>()));
  EXPECT_EQ(delegate.overrideCalls, 1);
}

TEST_F(AppDelegateBaseTest, HostFormsOfTheBaseGoToTheSubscriberDispatch) {
  subscribe("a",
            {Selector::applicationOpenURLOptions,
             Selector::applicationContinueUserActivityRestorationHandler},
            true);
  // The base's own host forms dispatch to the subscribers, even with an empty restoration handler.
  EXPECT_TRUE(
      base.openURLInHostForm(application, url, std::make_shared<const foundation::NSDictionary>()));
  EXPECT_TRUE(base.continueUserActivityInHostForm(
      application, std::make_shared<uikit::NSUserActivity>("type"), RestorationHandler{}));
  EXPECT_THAT(log->calls, ElementsAre("a open-url", "a continue-activity"));
}

TEST_F(AppDelegateBaseTest, OtherCallsReachEveryImplementingSubscriberInOrder) {
  const std::set<Selector> all = {
      Selector::applicationHandleEventsForBackgroundURLSessionCompletionHandler,
      Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken,
      Selector::applicationDidFailToRegisterForRemoteNotificationsWithError,
      Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler};
  // "silent" implements none of these four calls, so every call below must skip it.
  subscribe("a", all);
  subscribe("silent", {Selector::applicationOpenURLOptions});
  subscribe("b", all);

  base.applicationHandleEventsForBackgroundURLSessionCompletionHandler(application, "session",
                                                                       [] {});
  base.applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      application, std::make_shared<const foundation::NSData>(std::vector<std::uint8_t>{1, 2}));
  base.applicationDidFailToRegisterForRemoteNotificationsWithError(application,
                                                                   {"Domain", 3, "failed"});
  // The notification payload is null; only the order of calls is checked here.
  base.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      application, nullptr, [](uikit::UIBackgroundFetchResult) {});

  // For each call, "a" is reached before "b", and the calls appear in the order they were made.
  // The session name and the error domain are passed on unchanged.
  EXPECT_THAT(
      log->calls,
      ElementsAre("a background-session session", "b background-session session", "a device-token",
                  "b device-token", "a registration-error Domain", "b registration-error Domain",
                  "a remote-notification", "b remote-notification"));
}

}  // namespace
}  // namespace modules
