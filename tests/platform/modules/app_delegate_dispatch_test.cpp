/*
 * Tests dispatchContinueUserActivity. It passes one user activity to each subscriber that
 * implements the restoration call, and gives each one a completion. After every completion has
 * come in, it calls the host's restoration handler once, with all the objects joined. Completions
 * are collected on restorationCollectingQueue, so a test drains that queue before reading
 * HandlerRecord. A RecordingSubscriber keeps its completion in heldCompletion unless
 * completeAtOnce is set, which lets a test decide when and in which order subscribers complete.
 * The tests also cover the combined answer, ignored repeat calls, when the handler is released,
 * and completions called from many threads.
 */
#include "modules/app_delegate_dispatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/recording_subscriber.h"

namespace modules {
namespace {

using test_support::DelegateCallLog;
using test_support::RecordingSubscriber;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using uikit::Selector;

// Waits until every completion call made so far has been collected.
void drainCollectingQueue() {
  // A task posted now runs after the tasks posted before it, so when it sets the promise, the
  // earlier completion calls have been collected.
  std::promise<void> drained;
  restorationCollectingQueue().async([&drained] { drained.set_value(); });
  drained.get_future().wait();
}

foundation::id object(const std::string& text) {
  return std::make_shared<const foundation::NSString>(text);
}

std::shared_ptr<const foundation::NSArray> array(std::vector<foundation::id> objects) {
  return std::make_shared<const foundation::NSArray>(std::move(objects));
}

// What the host's handler was called with; its calls come from the collecting queue, and
// the test reads them after draining it.
struct HandlerRecord {
  // The handler must run at most once, so this count ends at 0 or 1.
  int calls = 0;
  // A present, empty list and no list at all are different outcomes, and the tests check has_value
  // separately.
  RestorableObjects objects;
};

class UserActivityDispatchTest : public ::testing::Test {
 protected:
  // A subscriber made with implements set to false has no restoration selector, so the dispatch
  // must skip it. Names s0, s1 and so on follow the subscriber's position in the list.
  std::shared_ptr<RecordingSubscriber> add(bool answer = false, bool implements = true) {
    std::set<Selector> implemented;
    if (implements) implemented.insert(Selector::applicationContinueUserActivityRestorationHandler);
    auto subscriber = std::make_shared<RecordingSubscriber>(
        "s" + std::to_string(subscribers.size()), implemented, log, answer);
    subscribers.push_back(subscriber);
    return subscriber;
  }

  // A handler that records into record and holds sentinel, to see when it is released.
  RestorationHandler recordingHandler() {
    // Captures copies of the record and sentinel pointers, so the sentinel lives as long as this
    // handler or any copy of it.
    return [record = record, sentinel = sentinel](RestorableObjects objects) {
      ++record->calls;
      record->objects = std::move(objects);
    };
  }

  bool dispatch() { return dispatch(recordingHandler()); }
  bool dispatch(RestorationHandler handler) {
    // The fixture's own list is passed; this dispatch does not use the registry.
    return dispatchContinueUserActivity(subscribers, application, activity, std::move(handler));
  }

  // A recording handler whose captured state only the handler owns, and a way to see it go.
  RestorationHandler watchedHandler(std::weak_ptr<int>& state) {
    // Once the fixture drops its sentinel, only the handler's capture keeps it alive, so state
    // expires exactly when the handler is destroyed. Later calls need a fresh sentinel.
    auto handler = recordingHandler();
    state = sentinel;
    sentinel.reset();
    return handler;
  }

  uikit::UIApplication application;
  std::shared_ptr<const uikit::NSUserActivity> activity =
      std::make_shared<uikit::NSUserActivity>(uikit::NSUserActivityTypeBrowsingWeb);
  std::shared_ptr<DelegateCallLog> log = std::make_shared<DelegateCallLog>();
  Subscribers subscribers;
  std::shared_ptr<HandlerRecord> record = std::make_shared<HandlerRecord>();
  std::shared_ptr<int> sentinel = std::make_shared<int>(0);
};

TEST_F(UserActivityDispatchTest, JoinsTheObjectsOfEveryCompletionInArrivalOrder) {
  auto first = add();
  auto second = add();
  const auto a = object("a"), b = object("b"), c = object("c");

  dispatch();
  // Both subscribers are reached in list order and receive the same activity pointer.
  EXPECT_THAT(log->calls, ElementsAre("s0 continue-activity", "s1 continue-activity"));
  EXPECT_EQ(log->activities[0], activity);
  EXPECT_EQ(log->activities[1], activity);

  // The second subscriber completes first. The handler waits, because the first subscriber is
  // still pending.
  second->heldCompletion(array({a, b}));
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 0);
  first->heldCompletion(array({c}));
  drainCollectingQueue();

  EXPECT_EQ(record->calls, 1);
  ASSERT_TRUE(record->objects.has_value());
  // The objects are joined in arrival order: the second subscriber's a and b, then the first
  // subscriber's c.
  EXPECT_THAT(*record->objects, ElementsAre(a, b, c));
}

TEST_F(UserActivityDispatchTest, CompletionsWithoutArraysGiveAnEmptyPresentList) {
  add();
  add();
  dispatch();
  for (auto& subscriber : subscribers) {
    // Subscribers holds base pointers, so the cast reaches the held completion.
    static_cast<RecordingSubscriber&>(*subscriber).heldCompletion(nullptr);
  }
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 1);
  ASSERT_TRUE(record->objects.has_value());
  // Completions without arrays still count, and the result is a present, empty list.
  EXPECT_TRUE(record->objects->empty());
}

TEST_F(UserActivityDispatchTest, ACompletionCalledAtOnceDoesNotEndTheCountEarly) {
  auto atOnce = add();
  // This completion runs during the dispatch. If counting started before every subscriber had been
  // called, this one completion would finish the count and call the handler too early.
  atOnce->completeAtOnce = true;
  atOnce->objectsToComplete = array({object("early")});
  auto later = add();
  dispatch();
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 0);

  later->heldCompletion(array({object("late")}));
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 1);
  // The joined list holds both objects, "early" and "late".
  EXPECT_EQ(record->objects->size(), 2u);
}

TEST_F(UserActivityDispatchTest, ASecondCallOfOneCompletionIsIgnored) {
  auto twice = add();
  auto other = add();
  const auto a = object("a"), b = object("b"), c = object("c");
  dispatch();

  twice->heldCompletion(array({a}));
  // The repeat call is ignored and adds no object.
  twice->heldCompletion(array({b}));
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 0);  // the other subscriber has not completed yet

  other->heldCompletion(array({c}));
  // A call after the handler has run is ignored as well, so the handler runs once, with a and c.
  twice->heldCompletion(array({b}));
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 1);
  EXPECT_THAT(*record->objects, ElementsAre(a, c));
}

TEST_F(UserActivityDispatchTest, TheHandlerIsReleasedUncalledWhenNobodyCanCallIt) {
  // No subscriber implements the call: released as the dispatch returns.
  std::weak_ptr<int> handlerState;
  // The only subscriber would answer true, but it does not implement the call. The dispatch
  // answers false and destroys the handler before returning.
  add(true, /*implements=*/false);
  EXPECT_FALSE(dispatch(watchedHandler(handlerState)));
  EXPECT_TRUE(handlerState.expired());
  EXPECT_TRUE(log->calls.empty());

  // A completion never called: released with the last completion.
  sentinel = std::make_shared<int>(0);
  auto keeper = add();
  dispatch(watchedHandler(handlerState));
  drainCollectingQueue();
  EXPECT_FALSE(handlerState.expired());
  // The held completion was the last thing keeping the handler alive; dropping it destroys the
  // handler without a call.
  keeper->heldCompletion = nullptr;
  EXPECT_TRUE(handlerState.expired());
  EXPECT_EQ(record->calls, 0);
}

TEST_F(UserActivityDispatchTest, TheHandlerIsReleasedOnceItHasRun) {
  std::weak_ptr<int> handlerState;
  auto subscriber = add();
  dispatch(watchedHandler(handlerState));
  subscriber->heldCompletion(nullptr);
  drainCollectingQueue();
  EXPECT_EQ(record->calls, 1);
  EXPECT_TRUE(handlerState.expired());  // though the completion is still held
}

TEST_F(UserActivityDispatchTest, AnswersTheOrOfTheSubscribersAnswers) {
  // No subscribers answer false, and a single false implementer still answers false.
  EXPECT_FALSE(dispatch());
  add(false);
  EXPECT_FALSE(dispatch());
  add(true);
  add(false);
  EXPECT_TRUE(dispatch());
  // A yes does not stop the others.
  EXPECT_EQ(log->calls.size(), 1u + 3u);
}

TEST_F(UserActivityDispatchTest, CompletionsCalledFromManyThreadsCompleteOnce) {
  constexpr int kSubscribers = 8;
  std::vector<foundation::id> objects;
  for (int i = 0; i < kSubscribers; ++i) {
    add();
    objects.push_back(object(std::to_string(i)));
  }
  std::promise<void> handled;
  // The counter is atomic because the handler may run on a thread other than the test's.
  auto calls = std::make_shared<std::atomic<int>>(0);
  RestorableObjects joined;
  dispatchContinueUserActivity(subscribers, application, activity,
                               [&, calls](RestorableObjects received) {
                                 joined = std::move(received);
                                 // Only the first call sets the promise, since setting it a second
                                 // time would throw.
                                 if (++*calls == 1) handled.set_value();
                               });

  std::vector<std::thread> threads;
  for (int i = 0; i < kSubscribers; ++i) {
    // Each completion is moved into its own thread, so all of them are called concurrently.
    auto completion = std::move(static_cast<RecordingSubscriber&>(*subscribers[i]).heldCompletion);
    threads.emplace_back([completion = std::move(completion), item = objects[i]] {
      completion(array({item}));
      completion(array({item}));  // ignored
    });
  }
  for (auto& thread : threads) thread.join();
  // Waits for the handler, then drains the queue so that the ignored repeat calls have also been
  // processed before the count is read.
  handled.get_future().wait();
  drainCollectingQueue();

  EXPECT_EQ(*calls, 1);
  ASSERT_TRUE(joined.has_value());
  // Threads finish in any order, so the joined objects are compared without regard to order.
  EXPECT_THAT(*joined, UnorderedElementsAreArray(objects));
}

}  // namespace
}  // namespace modules
