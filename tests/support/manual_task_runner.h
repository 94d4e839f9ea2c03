// A task runner whose clock moves only when a test says so: tasks run when the test runs
// them, on the test's thread, with no real waiting.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "dispatch/task_runner.h"

namespace quillstep::testing {

class ManualTaskRunner final : public dispatch::TaskRunner {
 public:
  // Tasks may be posted from any thread; they run on the thread that made the runner.
  void async(Task task) override;
  void after(std::chrono::nanoseconds delay, Task task) override;
  bool isCurrent() const override { return std::this_thread::get_id() == owner_; }

  // Runs the ready tasks and those they make ready, until none is left. Answers how many
  // ran.
  std::size_t runUntilIdle();
  // Moves the clock on by delay, running every task that comes due on the way, in order
  // of deadline, each followed by the tasks it makes ready.
  void advance(std::chrono::nanoseconds delay);

  // Time since the runner was made.
  std::chrono::nanoseconds now() const;
  // Tasks ready or waiting for their time.
  std::size_t pendingTasks() const;

 private:
  std::optional<Task> takeReady();

  const std::thread::id owner_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::chrono::nanoseconds now_{0};
  std::deque<Task> ready_;
  std::multimap<std::chrono::nanoseconds, Task> timers_;
};

}  // namespace quillstep::testing
