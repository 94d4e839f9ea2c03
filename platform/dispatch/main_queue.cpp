#include "dispatch/main_queue.h"

#include "dispatch/check.h"
#include "dispatch/uv_status.h"

#include <utility>

namespace dispatch {

namespace {

using Clock = std::chrono::steady_clock;

// noexcept: a task that throws ends the process, as on the platform's queues, instead of
// unwinding through libuv's C frames.
void runTask(MainQueue::Task& task) noexcept {
  if (task) task();
}

// The deadline is fixed when the task is scheduled, by the monotonic clock, so neither
// the loop's cached time nor a long task running at the time can make it early.
Clock::time_point deadlineAfter(std::chrono::nanoseconds delay) {
  const auto now = Clock::now();
  if (delay <= std::chrono::nanoseconds::zero()) return now;
  if (delay >= Clock::time_point::max() - now) return Clock::time_point::max();
  return now + std::chrono::duration_cast<Clock::duration>(delay);
}

}  // namespace

MainQueue::MainQueue() {
  throwIfFailed(uv_loop_init(&loop_), "uv_loop_init");
  loop_.data = this;
  if (const int status = uv_async_init(&loop_, &wake_, &MainQueue::onWake); status != 0) {
    uv_loop_close(&loop_);
    throwIfFailed(status, "uv_async_init");
  }
  wake_.data = this;
  uv_timer_init(&loop_, &timer_);
  timer_.data = this;
}

MainQueue::~MainQueue() {
  QS_CHECK(owner_.load() == std::thread::id{}, "the main queue is destroyed while it runs");
  // Refuse new work first: a dropped task's captures may post more while being destroyed.
  std::deque<Task> ready;
  std::multimap<Clock::time_point, Task> timers;
  {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    ready.swap(ready_);
    timers.swap(timers_);
  }
  ready.clear();
  timers.clear();

  uv_walk(&loop_, &MainQueue::closeEverything, this);
  // One pass runs the close callbacks. It does not wait: a handle still active now was
  // left open, and the check below ends the process at once instead of waiting for it.
  uv_run(&loop_, UV_RUN_NOWAIT);
  // Fails when a handle joined to the loop is still open: its owner would be left with a
  // handle on a loop that is gone.
  QS_CHECK(uv_loop_close(&loop_) == 0, "a handle joined to the main queue's loop stayed open");
}

MainQueue& MainQueue::main() {
  static MainQueue* const queue = new MainQueue();
  return *queue;
}

void MainQueue::async(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (accepting_) {
      ready_.push_back(std::move(task));
      // Sent under the lock so the destructor cannot close the handle in between.
      uv_async_send(&wake_);
      return;
    }
  }
  drop(std::move(task));
}

void MainQueue::after(std::chrono::nanoseconds delay, Task task) {
  const auto deadline = deadlineAfter(delay);
  {
    std::lock_guard lock(mutex_);
    if (accepting_) {
      timers_.emplace(deadline, std::move(task));
      uv_async_send(&wake_);
      return;
    }
  }
  drop(std::move(task));
}

void MainQueue::drop(Task task) {
  // Destroyed here, outside the lock, in case its captures post again.
  task = nullptr;
}

void MainQueue::run() {
  std::thread::id nobody;
  QS_CHECK(owner_.compare_exchange_strong(nobody, std::this_thread::get_id()),
           "run() is already running");
  stopping_ = false;
  // Serves what became ready while nobody ran the queue, or a stop() asked for before.
  uv_async_send(&wake_);
  uv_run(&loop_, UV_RUN_DEFAULT);
  owner_ = std::thread::id{};
}

void MainQueue::stop() {
  stopRequested_ = true;
  std::lock_guard lock(mutex_);
  if (accepting_) uv_async_send(&wake_);
}

bool MainQueue::isCurrent() const { return owner_.load() == std::this_thread::get_id(); }

uv_loop_t* MainQueue::loop() {
  checkLoopThread();
  return &loop_;
}

void MainQueue::checkLoopThread() const {
  QS_CHECK(owner_.load() == std::thread::id{} || isCurrent(),
           "the main queue's loop is used from another thread while the queue runs");
}

void MainQueue::onWake(uv_async_t* wake) { static_cast<MainQueue*>(wake->data)->serve(); }

void MainQueue::onTimer(uv_timer_t* timer) { static_cast<MainQueue*>(timer->data)->serve(); }

void MainQueue::serve() {
  if (stopIfAsked()) return;
  promoteDueTimers();
  runReadyTasks();
  if (stopIfAsked()) return;
  armTimer();
}

bool MainQueue::stopIfAsked() {
  // Several libuv callbacks may still run in the loop pass that saw the stop; none of them
  // may start a task, so the answer stays true until run() is entered again.
  if (stopping_) return true;
  if (!stopRequested_.exchange(false)) return false;
  stopping_ = true;
  uv_stop(&loop_);
  return true;
}

void MainQueue::promoteDueTimers() {
  std::lock_guard lock(mutex_);
  const auto due = timers_.upper_bound(Clock::now());
  for (auto it = timers_.begin(); it != due; ++it) ready_.push_back(std::move(it->second));
  timers_.erase(timers_.begin(), due);
}

void MainQueue::runReadyTasks() {
  // Only the tasks ready now: tasks they post wait for the next pass, so a task that keeps
  // posting cannot starve timers, signals and input.
  std::size_t count;
  {
    std::lock_guard lock(mutex_);
    count = ready_.size();
  }
  for (; count > 0; --count) {
    if (stopIfAsked()) return;
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (ready_.empty()) return;
      task = std::move(ready_.front());
      ready_.pop_front();
    }
    runTask(task);
  }
}

void MainQueue::armTimer() {
  Clock::time_point next;
  {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) {
      uv_timer_stop(&timer_);
      return;
    }
    next = timers_.begin()->first;
  }
  // libuv counts whole milliseconds from its cached time: round up and refresh that time.
  // A timer that still fires a little early finds nothing due and is armed again.
  const auto wait = next - Clock::now();
  const std::uint64_t milliseconds =
      wait <= Clock::duration::zero()
          ? 0
          : static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
  uv_update_time(&loop_);
  uv_timer_start(&timer_, &MainQueue::onTimer, milliseconds, 0);
}

void MainQueue::adopt(std::unique_ptr<Source> source) {
  uv_handle_t* handle = source->handle();
  sources_.emplace(handle, std::move(source));
}

void MainQueue::close(Source& source) {
  if (!uv_is_closing(source.handle())) uv_close(source.handle(), &MainQueue::onSourceClosed);
}

void MainQueue::onSourceClosed(uv_handle_t* handle) {
  static_cast<MainQueue*>(handle->loop->data)->sources_.erase(handle);
}

void MainQueue::closeEverything(uv_handle_t* handle, void* queue) {
  if (uv_is_closing(handle)) return;
  // Handles that others joined to the loop are closed too, or the loop could not close;
  // their memory stays theirs.
  const bool ours = static_cast<MainQueue*>(queue)->sources_.contains(handle);
  uv_close(handle, ours ? &MainQueue::onSourceClosed : nullptr);
}

}  // namespace dispatch
