/*
 * Tests MainQueue, a libuv loop with a task queue: async runs tasks in posting order on the thread
 * inside run(), after runs a task once its delay has passed, and stop ends run() while leaving
 * pending work for a later run. Tasks may be posted from any thread, also while run() is waiting
 * on another thread. Destroying the queue drops pending tasks without running them and closes
 * handles others joined to its loop. Misuse, such as a nested run() or using loop() from another
 * thread while it runs, ends the process with a check failure.
 */
#include "dispatch/main_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dispatch {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ElementsAre;

// A task posted by a running task goes behind those already queued, so the order is 1, 2, 3, 4.
TEST(MainQueueTest, RunsTasksInSubmissionOrderAndTheirOwnPostsAfterThose) {
  MainQueue queue;
  std::vector<int> order;
  queue.async([&] {
    order.push_back(1);
    queue.async([&] {
      order.push_back(4);
      queue.stop();
    });
  });
  queue.async([&] { order.push_back(2); });
  queue.async([&] { order.push_back(3); });

  queue.run();

  EXPECT_THAT(order, ElementsAre(1, 2, 3, 4));
}

TEST(MainQueueTest, IsCurrentOnlyOnTheThreadInsideRun) {
  MainQueue queue;
  EXPECT_FALSE(queue.isCurrent());
  bool onLoop = false;
  bool onOtherThread = true;
  queue.async([&] {
    onLoop = queue.isCurrent();
    // Asked from another thread while this task runs, isCurrent must answer false.
    std::thread([&] { onOtherThread = queue.isCurrent(); }).join();
    queue.stop();
  });

  queue.run();

  EXPECT_TRUE(onLoop);
  EXPECT_FALSE(onOtherThread);
  EXPECT_FALSE(queue.isCurrent());
}

TEST(MainQueueTest, TasksFromManyThreadsAllRunInEachThreadsOrder) {
  constexpr int kThreads = 8;
  constexpr int kTasksEach = 500;
  MainQueue queue;
  std::vector<std::vector<int>> seen(kThreads);  // touched on the loop thread only
  std::thread loop([&] { queue.run(); });

  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      // Each thread posts 0 to 499 in order; tasks of different threads may interleave, but each
      // thread's own tasks must keep their order.
      for (int i = 0; i < kTasksEach; ++i) queue.async([&, t, i] { seen[t].push_back(i); });
    });
  }
  for (auto& producer : producers) producer.join();
  // Posted only after every producer has joined, so the stop comes after all 8 × 500 = 4000 tasks.
  queue.async([&] { queue.stop(); });
  loop.join();

  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksEach)) << "thread " << t;
    for (int i = 0; i < kTasksEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST(MainQueueTest, StopFromATaskLeavesTheRestForTheNextRun) {
  MainQueue queue;
  std::vector<int> order;
  queue.async([&] {
    order.push_back(1);
    queue.stop();
  });
  queue.async([&] { order.push_back(2); });
  // Even with a zero delay, the timer waits for a later turn; the stop in the first task comes
  // first.
  queue.after(0ns, [&] { order.push_back(3); });

  queue.run();
  EXPECT_THAT(order, ElementsAre(1));

  // The second run first runs 2 and 3, left over from the first run, and then reaches this stop.
  queue.async([&] { queue.stop(); });
  queue.run();
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST(MainQueueTest, StopFromAnotherThreadEndsRun) {
  MainQueue queue;
  std::promise<void> started;
  queue.async([&] { started.set_value(); });
  std::thread loop([&] { queue.run(); });

  // Waiting for the first task makes sure run() is inside its loop before stop() comes from this
  // thread.
  started.get_future().wait();
  queue.stop();
  loop.join();  // returns only if stop() ended run()
}

TEST(MainQueueTest, StopBeforeRunMakesRunReturnWithoutRunningTasks) {
  MainQueue queue;
  bool ran = false;
  queue.async([&] { ran = true; });
  queue.stop();

  queue.run();

  EXPECT_FALSE(ran);
}

TEST(MainQueueTest, TaskPostedDuringALongTaskWaitsForIt) {
  MainQueue queue;
  std::vector<std::string> events;
  queue.async([&] {
    // Post from another thread and wait until that is done, all inside this task.
    std::thread([&] {
      // Both posts come from another thread while the task still runs; the join makes sure both
      // are queued before the 20 ms sleep.
      queue.async([&] { events.push_back("posted"); });
      queue.after(0ns, [&] {
        events.push_back("timer");
        queue.stop();
      });
    }).join();
    std::this_thread::sleep_for(20ms);
    events.push_back("long task done");
  });

  queue.run();

  // The posted task runs after the long task ends, and before the zero-delay timer.
  EXPECT_THAT(events, ElementsAre("long task done", "posted", "timer"));
}

TEST(MainQueueTest, AfterRunsNoEarlierThanItsDelayAndInDeadlineOrder) {
  MainQueue queue;
  std::vector<int> order;
  const auto start = Clock::now();
  Clock::duration firstAt{}, secondAt{};
  // Scheduled in reverse order of deadline; the 20 ms task must still run first.
  queue.after(40ms, [&] {
    secondAt = Clock::now() - start;
    order.push_back(40);
    queue.stop();
  });
  queue.after(20ms, [&] {
    firstAt = Clock::now() - start;
    order.push_back(20);
  });

  queue.run();

  EXPECT_THAT(order, ElementsAre(20, 40));
  // Times are measured from start, which is taken before either after() call, so each delay is a
  // lower bound.
  EXPECT_GE(firstAt, 20ms);
  EXPECT_GE(secondAt, 40ms);
}

// The loop's own clock is stale after a long task; a deadline taken from it would be early.
TEST(MainQueueTest, AfterScheduledAtTheEndOfALongTaskIsNotEarly) {
  MainQueue queue;
  Clock::time_point scheduled;
  Clock::time_point ran;
  queue.async([&] {
    // After this 40 ms sleep, a deadline taken from the loop's stale clock would fire about 10 ms
    // after scheduling, and the 30 ms check would fail.
    std::this_thread::sleep_for(40ms);
    scheduled = Clock::now();
    queue.after(30ms, [&] {
      ran = Clock::now();
      queue.stop();
    });
  });

  queue.run();

  EXPECT_GE(ran - scheduled, 30ms);
}

TEST(MainQueueTest, AfterFromAnotherThreadWhileTheLoopWaitsIsNotEarly) {
  MainQueue queue;
  std::promise<void> started;
  queue.async([&] { started.set_value(); });
  std::thread loop([&] { queue.run(); });
  // run() is now inside its loop and may be waiting when after() comes from this thread.
  started.get_future().wait();

  const auto scheduled = Clock::now();
  std::promise<Clock::time_point> ran;
  queue.after(30ms, [&] {
    ran.set_value(Clock::now());
    queue.stop();
  });
  // Blocks until the timer has run; the timer's task also stops the loop, so the join returns.
  const auto ranAt = ran.get_future().get();
  loop.join();

  EXPECT_GE(ranAt - scheduled, 30ms);
}

// Records its own destruction, and whether the task holding it ran.
struct Witness {
  // Holds a reference to the caller's flag, which the destructor sets.
  explicit Witness(bool& destroyed) : destroyed(destroyed) {}
  ~Witness() { destroyed = true; }
  bool& destroyed;
};

TEST(MainQueueTest, DestructionDropsPendingTasksWithoutRunningThem) {
  bool ran = false;
  bool asyncDestroyed = false;
  bool timerDestroyed = false;
  {
    MainQueue queue;
    auto forAsync = std::make_shared<Witness>(asyncDestroyed);
    auto forTimer = std::make_shared<Witness>(timerDestroyed);
    queue.async([&ran, forAsync] { ran = true; });
    queue.after(1h, [&ran, forTimer] { ran = true; });
    // After these resets only the queued tasks keep the witnesses alive, so a set flag shows the
    // task itself was destroyed.
    forAsync.reset();
    forTimer.reset();
    EXPECT_FALSE(asyncDestroyed);
    EXPECT_FALSE(timerDestroyed);
  }
  EXPECT_FALSE(ran);
  // Both witnesses went with the queue's destruction, and neither task ran.
  EXPECT_TRUE(asyncDestroyed);
  EXPECT_TRUE(timerDestroyed);
}

// A dropped task whose captures post again while being destroyed must not reach a queue
// that is shutting down.
TEST(MainQueueTest, DestructionSurvivesATaskWhoseCapturesPostAgain) {
  struct PostsOnDestruction {
    MainQueue& queue;
    bool& ran;
    ~PostsOnDestruction() {
      // Runs while the queue drops the task that holds it, so this posts into a queue being
      // destroyed.
      queue.async([&ran = ran] { ran = true; });
    }
  };
  bool ran = false;
  {
    MainQueue queue;
    auto poster = std::shared_ptr<PostsOnDestruction>(new PostsOnDestruction{queue, ran});
    // The task's capture becomes the only owner once poster goes out of scope, so the destructor
    // runs when the queue drops the task.
    queue.async([poster] {});
  }
  EXPECT_FALSE(ran);
}

// In a child process, so that a handle left open fails this test at once (the queue's
// check aborts) instead of the whole program.
TEST(MainQueueTest, DestructionClosesHandlesOthersJoinedToTheLoop) {
  // The threadsafe style starts the child by running the test binary again, not by forking a
  // process that has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The foreign timer is still active when the queue goes; a plain exit with code 0 shows the
  // queue closed it instead of aborting.
  EXPECT_EXIT(
      {
        uv_timer_t foreign;
        {
          MainQueue queue;
          uv_timer_init(queue.loop(), &foreign);
          uv_timer_start(
              &foreign, [](uv_timer_t*) {}, 60'000, 0);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// Destroys a timer handle it joined to the loop when it is destroyed itself, which is too
// late for the queue to close it.
struct OpensAHandleWhenDestroyed {
  MainQueue& queue;
  uv_timer_t& timer;
  // After opener.reset() only the signal handler's capture owns this object, so it runs when the
  // queue destroys that handler.
  ~OpensAHandleWhenDestroyed() {
    uv_timer_init(queue.loop(), &timer);
    uv_timer_start(
        &timer, [](uv_timer_t*) {}, 60'000, 0);
  }
};

TEST(MainQueueDeathTest, BrokenRulesEndTheProcessAtOnceInEveryBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Three misuses, each of which must abort with the check message shown.
  EXPECT_DEATH(
      {
        uv_timer_t late;
        MainQueue queue;
        auto opener = std::make_shared<OpensAHandleWhenDestroyed>(queue, late);
        queue.onSignal(SIGUSR2, [opener] {});
        opener.reset();
      },
      "check failed: .*a handle joined to the main queue's loop stayed open");
  // run() called from a task inside run() is a nested run.
  EXPECT_DEATH(
      {
        MainQueue queue;
        queue.async([&queue] { queue.run(); });
        queue.run();
      },
      "check failed: .*run\\(\\) is already running");
  // loop() is asked for on another thread while run() is active.
  EXPECT_DEATH(
      {
        MainQueue queue;
        queue.async([&queue] { std::thread([&queue] { queue.loop(); }).join(); });
        queue.run();
      },
      "check failed: .*loop is used from another thread while the queue runs");
}

}  // namespace
}  // namespace dispatch
