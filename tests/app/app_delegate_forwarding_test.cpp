// Opened URLs and user activities reach the subscribers and the runtime's link
// handling in their orders, and the answers combine as the system expects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "app/app_delegate.h"
#include "recording_app_delegate_platform.h"
#include "support/system_handler_probe.h"
#include "uikit/app_delegate_subscriber.h"

namespace quillstep {
namespace {

using foundation::NSArray;
using foundation::NSDictionary;
using foundation::NSString;
using modules::test_support::DelegateCallLog;
using modules::test_support::RecordingSubscriber;
using ::testing::ElementsAre;
using testing::RecordingAppDelegatePlatform;
using uikit::Selector;
using uikit::test_support::SystemHandlerProbe;

// A browsing-web activity. A null url leaves it without a webpage URL, which the tests use for
// activities with no link.
std::shared_ptr<const uikit::NSUserActivity> webActivity(const char* url) {
  auto activity = std::make_shared<uikit::NSUserActivity>(uikit::NSUserActivityTypeBrowsingWeb);
  if (url) activity->setWebpageURL(foundation::NSURL::URLWithString(url));
  return activity;
}

// Completions are collected on a serial queue of the dispatch's own: waits until
// everything handed to it so far has run.
void drainCompletions() {
  // The marker task runs only after everything queued before it on that serial queue. Capturing by
  // reference works because this function waits for the task before returning.
  std::promise<void> drained;
  modules::restorationCollectingQueue().async([&] { drained.set_value(); });
  drained.get_future().wait();
}

class ForwardingTest : public ::testing::Test {
 protected:
  // The registry is process-wide, so it is cleared before and after each test to keep subscribers
  // from leaking between tests.
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }

  std::shared_ptr<RecordingSubscriber> subscribe(const std::string& name,
                                                 std::set<Selector> implemented,
                                                 bool answer = false) {
    // Every subscriber writes into the same log as the platform, which is how the order between
    // subscribers and the link handling is checked.
    auto subscriber = std::make_shared<RecordingSubscriber>(name, implemented, log, answer);
    uikit::SubscriberRegistry::shared().registerSubscriber(subscriber);
    return subscriber;
  }

  // Declared before platform, so it exists when the platform's initializer runs, because members
  // initialize in declaration order.
  std::shared_ptr<DelegateCallLog> log = std::make_shared<DelegateCallLog>();
  std::shared_ptr<RecordingAppDelegatePlatform> platform =
      std::make_shared<RecordingAppDelegatePlatform>(log);
  std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>(platform);
  uikit::UIApplication application;
  foundation::NSURLRef url = foundation::NSURL::URLWithString("quillstep:///settings");
};

TEST_F(ForwardingTest, OpenedURLGoesToTheSubscribersThenToTheLinkHandlingIfNoneTookIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, bool>> subscribers;  // implements, answers yes
    bool linkingAnswer;
    std::vector<std::string> calls;
    bool answer;
  };
  const std::string link = "link handling quillstep:///settings";
  // Implementing subscribers are called in registration order, even after one says yes. The link
  // handling runs only when none said yes, and its answer is then the result.
  const std::vector<Case> cases = {
      {"no subscriber", {}, true, {link}, true},
      {"none implementing", {{false, true}, {false, true}}, true, {link}, true},
      {"all say no",
       {{true, false}, {true, false}},
       true,
       {"s0 open-url", "s1 open-url", link},
       true},
      {"the link handling's no is the answer",
       {{true, false}},
       false,
       {"s0 open-url", link},
       false},
      {"a yes keeps the link handling out but not the others",
       {{true, true}, {false, false}, {true, false}},
       true,
       {"s0 open-url", "s2 open-url"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty registry and log, so only its own subscribers and calls
    // count.
    uikit::SubscriberRegistry::shared().removeAllSubscribers();
    log->calls.clear();
    platform->linkingAnswer = c.linkingAnswer;
    for (std::size_t i = 0; i < c.subscribers.size(); ++i) {
      const auto& [implements, yes] = c.subscribers[i];
      std::set<Selector> implemented;
      if (implements) implemented.insert(Selector::applicationOpenURLOptions);
      // Names follow the index, so s2 in the expected calls is the third subscriber.
      subscribe("s" + std::to_string(i), implemented, yes);
    }
    // A default NSDictionaryRef is null, which is the absent-options form.
    const uikit::NSDictionaryRef noOptions;
    EXPECT_EQ(delegate->applicationOpenURLOptions(application, url, noOptions), c.answer);
    EXPECT_EQ(log->calls, c.calls);
    // Every URL the log received must be the very pointer the delegate was given.
    for (const auto& received : log->urls) EXPECT_EQ(received, url);
  }
}

TEST_F(ForwardingTest, OptionsReachEveryConsumerAsTheSameDictionaryAndAbsentAsEmpty) {
  subscribe("a", {Selector::applicationOpenURLOptions});
  subscribe("b", {Selector::applicationOpenURLOptions});
  const auto source = std::make_shared<NSString>("com.example.mail");
  const auto options = std::make_shared<const NSDictionary>(
      NSDictionary::Storage{{uikit::UIApplicationOpenURLOptionsSourceApplicationKey, source}});

  // Runs once with null options and once with a one-entry dictionary.
  for (const auto& given : {uikit::NSDictionaryRef(), uikit::NSDictionaryRef(options)}) {
    SCOPED_TRACE(given ? "with options" : "without options");
    log->dictionaries.clear();
    delegate->applicationOpenURLOptions(application, url, given);
    ASSERT_EQ(log->dictionaries.size(), 2u);
    const auto& passed = log->dictionaries[0];
    ASSERT_NE(passed, nullptr) << "absent options must arrive as an empty dictionary";
    if (given) {
      // Pointer comparison, so a copy with equal entries would fail.
      EXPECT_EQ(passed, given) << "the system's dictionary itself, not a copy";
    } else {
      EXPECT_EQ(passed->count(), 0u);
    }
    // Both subscribers and the link handling must receive the one dictionary, the empty one
    // included.
    EXPECT_EQ(log->dictionaries[1], passed);
    EXPECT_EQ(platform->linkedOptions, passed);
  }
}

TEST_F(ForwardingTest, UserActivityGoesToTheLinkHandlingFirstThenToEverySubscriber) {
  subscribe("a", {Selector::applicationContinueUserActivityRestorationHandler});
  subscribe("b", {});
  subscribe("c", {Selector::applicationContinueUserActivityRestorationHandler});
  // A web activity with a URL, one without, and a custom activity type; each one reaches the link
  // handling, not only web links.
  for (const auto& activity :
       {webActivity("https://quillstep.app/x"), webActivity(nullptr),
        std::shared_ptr<const uikit::NSUserActivity>(
            std::make_shared<uikit::NSUserActivity>("app.quillstep.route"))}) {
    SCOPED_TRACE(activity->activityType());
    log->calls.clear();
    log->activities.clear();
    EXPECT_TRUE(delegate->applicationContinueUserActivityRestorationHandler(
        application, activity, uikit::UIRestorationHandler([](auto) {})));
    // b implements nothing and is skipped; a and c follow the link handling in registration order.
    EXPECT_THAT(log->calls, ElementsAre("link handling " + activity->activityType(),
                                        "a continue-activity", "c continue-activity"));
    // Pointer equality: subscribers get the system's activity object itself.
    EXPECT_THAT(log->activities, ElementsAre(activity, activity));
  }
}

// The link handling gets the very URL and activity, and the system's handler in the
// system's form: calling that form reaches the system's handler with the same objects,
// and the system's handler runs once, whichever form calls it and however often.
TEST_F(ForwardingTest, TheLinkHandlingGetsTheSameValuesAndAHandlerThatRunsOnce) {
  delegate->applicationOpenURLOptions(application, url, uikit::NSDictionaryRef());
  EXPECT_EQ(platform->linkedURL, url);

  auto subscriber = subscribe("s", {Selector::applicationContinueUserActivityRestorationHandler});
  // The test calls the stored linkedHandler below, so the platform is asked to keep it.
  platform->keepLinkedHandler = true;
  auto activity = webActivity("https://quillstep.app/x");
  std::vector<std::shared_ptr<const NSArray>> seen;
  delegate->applicationContinueUserActivityRestorationHandler(
      application, activity,
      uikit::UIRestorationHandler([&](std::shared_ptr<const NSArray> a) { seen.push_back(a); }));
  EXPECT_EQ(platform->linkedActivity, activity);
  ASSERT_TRUE(platform->linkedHandler);
  const auto objects =
      std::make_shared<const NSArray>(std::vector<foundation::id>{std::make_shared<NSString>("o")});
  // Called with objects, then again with null, then the subscriber's completion with null. Only
  // the first call may reach the system's handler.
  platform->linkedHandler(objects);
  platform->linkedHandler(nullptr);
  subscriber->heldCompletion(nullptr);
  // Completions are collected on the dispatch's queue, so their effect is only visible after
  // draining.
  drainCompletions();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_NE(seen[0], nullptr);
  // Element lists are compared, so the system may receive a new array holding the same objects.
  EXPECT_EQ(seen[0]->objects(), objects->objects());

  // No system handler: the link handling gets none, and the completion has none to call.
  delegate->applicationContinueUserActivityRestorationHandler(application, activity, nullptr);
  // An empty std::function converts to false, so this checks that the link handling got no
  // handler.
  EXPECT_FALSE(platform->linkedHandler);
  // The held completion is still called and drained, with nothing to reach.
  subscriber->heldCompletion(nullptr);
  drainCompletions();
}

TEST_F(ForwardingTest, UserActivityAnswerIsTheOrOfBothSides) {
  // All four combinations; only both sides answering no gives no.
  for (bool linkYes : {false, true}) {
    for (bool subscriberYes : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "link " << linkYes << ", subscriber " << subscriberYes);
      // One subscriber per combination, since the registry is cleared each time.
      uikit::SubscriberRegistry::shared().removeAllSubscribers();
      subscribe("s", {Selector::applicationContinueUserActivityRestorationHandler}, subscriberYes);
      platform->linkingAnswer = linkYes;
      EXPECT_EQ(delegate->applicationContinueUserActivityRestorationHandler(
                    application, webActivity(nullptr), uikit::UIRestorationHandler([](auto) {})),
                linkYes || subscriberYes);
    }
  }
}

TEST_F(ForwardingTest, CompletionsWithNoListStillGiveTheHandlerAnEmptyArray) {
  auto a = subscribe("a", {Selector::applicationContinueUserActivityRestorationHandler});
  auto b = subscribe("b", {Selector::applicationContinueUserActivityRestorationHandler});
  // Both finish with no list. The single expected call with an empty, non-null array shows the
  // results are merged into one call and never passed on as null.
  a->completeAtOnce = b->completeAtOnce = true;
  SystemHandlerProbe probe;
  delegate->applicationContinueUserActivityRestorationHandler(application, webActivity(nullptr),
                                                              probe.take());
  drainCompletions();
  ASSERT_EQ(probe.calls->size(), 1u);
  ASSERT_NE(probe.calls->front(), nullptr);
  EXPECT_EQ(probe.calls->front()->count(), 0u);
}

TEST_F(ForwardingTest, AHandlerNobodyCompletesIsReleasedUncalled) {
  {
    SystemHandlerProbe probe;  // no subscriber implements the call
    subscribe("none", {});
    delegate->applicationContinueUserActivityRestorationHandler(application, webActivity(nullptr),
                                                                probe.take());
    drainCompletions();
    // The probe's handler is gone after draining, yet it was never called: with nobody to complete
    // it, the handler is dropped, not called with an empty array.
    EXPECT_TRUE(probe.watch.expired());
    EXPECT_TRUE(probe.calls->empty());
  }
  SystemHandlerProbe probe;
  auto holder = subscribe("holder", {Selector::applicationContinueUserActivityRestorationHandler});
  delegate->applicationContinueUserActivityRestorationHandler(application, webActivity(nullptr),
                                                              probe.take());
  EXPECT_FALSE(probe.watch.expired()) << "the held completion keeps the handler";
  // Dropping the held completion without calling it must release the handler, once the queue has
  // drained, still uncalled.
  holder->heldCompletion = nullptr;
  drainCompletions();
  EXPECT_TRUE(probe.watch.expired());
  EXPECT_TRUE(probe.calls->empty());
}

}  // namespace
}  // namespace quillstep
