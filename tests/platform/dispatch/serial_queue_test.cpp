#include "dispatch/serial_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace dispatch {
namespace {

TEST(SerialQueueTest, RunsTasksInOrderOnItsOwnThreadAndDrainsOnDestruction) {
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  {
    SerialQueue queue("test.order");
    EXPECT_EQ(queue.label(), "test.order");
    for (int i = 0; i < 1000; ++i) {
      queue.async([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
    // Posted by a task while the destructor drains: still runs.
    queue.async([&] { queue.async([&] { order.push_back(1000); }); });
  }

  ASSERT_EQ(order.size(), 1001u);
  for (int i = 0; i <= 1000; ++i) ASSERT_EQ(order[i], i);
  EXPECT_NE(threads.front(), std::this_thread::get_id());
  EXPECT_THAT(threads, testing::Each(threads.front()));
}

TEST(SerialQueueTest, ConcurrentSubmittersKeepTheirOrderAndTasksNeverOverlap) {
  constexpr int kThreads = 8;
  constexpr int kTasksEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  {
    SerialQueue queue("test.concurrent");
    std::vector<std::thread> submitters;
    for (int t = 0; t < kThreads; ++t) {
      submitters.emplace_back([&, t] {
        for (int i = 0; i < kTasksEach; ++i) {
          queue.async([&, t, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            seen[t].push_back(i);
            running.fetch_sub(1);
          });
        }
      });
    }
    for (auto& submitter : submitters) submitter.join();
  }

  EXPECT_FALSE(overlapped);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasksEach)) << "thread " << t;
    for (int i = 0; i < kTasksEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

// Completions may hold the last owner of the queue that collects them, so the queue can
// end up destroyed on its own worker thread; it must neither deadlock nor drop the rest.
TEST(SerialQueueTest, LastOwnerReleasedInsideItsOwnTaskStillDrains) {
  auto queue = std::make_shared<SerialQueue>("test.self");
  std::latch ownerGone(1);
  std::promise<void> drained;
  queue->async([keep = queue, &ownerGone] { ownerGone.wait(); });
  queue->async([&drained] { drained.set_value(); });

  queue.reset();
  ownerGone.count_down();

  drained.get_future().wait();
}

}  // namespace
}  // namespace dispatch
