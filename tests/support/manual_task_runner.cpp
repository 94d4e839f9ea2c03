/*
 * async appends tasks to a FIFO deque; after files them in a multimap keyed by deadline.
 * runUntilIdle and advance, allowed only on the owner thread, take one task at a time under the
 * mutex and run it unlocked, so a running task may post more.
 */
#include "support/manual_task_runner.h"

#include <algorithm>
#include <utility>

#include "dispatch/check.h"

namespace quillstep::testing {

void ManualTaskRunner::async(Task task) {
  std::lock_guard lock(mutex_);
  ready_.push_back(std::move(task));
}

void ManualTaskRunner::after(std::chrono::nanoseconds delay, Task task) {
  std::lock_guard lock(mutex_);
  // A negative delay is clamped to now; equal deadlines run in posting order, as multimap adds
  // equal keys at the end of their range.
  timers_.emplace(now_ + std::max(delay, std::chrono::nanoseconds::zero()), std::move(task));
}

std::optional<ManualTaskRunner::Task> ManualTaskRunner::takeReady() {
  std::lock_guard lock(mutex_);
  if (ready_.empty()) return std::nullopt;
  Task task = std::move(ready_.front());
  ready_.pop_front();
  return task;
}

std::size_t ManualTaskRunner::runUntilIdle() {
  QS_CHECK(isCurrent(), "a manual task runner runs on the thread that made it");
  std::size_t count = 0;
  while (auto task = takeReady()) {
    // An empty task is skipped but still counted.
    if (*task) (*task)();
    ++count;
  }
  return count;
}

// Example: timers at 5ms and 20ms, advance(10ms): ready tasks run, the 5ms timer runs with now at
// 5ms, then now becomes 10ms and the 20ms timer stays.
void ManualTaskRunner::advance(std::chrono::nanoseconds delay) {
  QS_CHECK(isCurrent(), "a manual task runner runs on the thread that made it");
  std::chrono::nanoseconds end;
  {
    std::lock_guard lock(mutex_);
    end = now_ + delay;
  }
  runUntilIdle();
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || timers_.begin()->first > end) {
        now_ = end;
        return;
      }
      now_ = timers_.begin()->first;
      task = std::move(timers_.begin()->second);
      timers_.erase(timers_.begin());
    }
    if (task) task();
    runUntilIdle();
  }
}

std::chrono::nanoseconds ManualTaskRunner::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t ManualTaskRunner::pendingTasks() const {
  std::lock_guard lock(mutex_);
  return ready_.size() + timers_.size();
}

}  // namespace quillstep::testing
