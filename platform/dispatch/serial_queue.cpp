/*
 * async() appends tasks to a deque under the mutex and wakes a worker thread, which pops and runs
 * them one at a time outside the lock. The destructor sets closing, then joins the worker, or
 * detaches it when called on the worker itself. The worker's lambda holds its own reference to
 * State, so the drain can go on after the queue object is gone.
 */
#include "dispatch/serial_queue.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace dispatch {

namespace {

void runTask(SerialQueue::Task& task) noexcept {
  if (task) task();
}

}  // namespace

struct SerialQueue::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> tasks;
  bool closing = false;
};

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), state_(std::make_shared<State>()) {
  worker_ = std::thread([state = state_] { work(state); });
  // Shows the label in debuggers; the system takes at most 15 characters.
  pthread_setname_np(worker_.native_handle(), label_.substr(0, 15).c_str());
}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
  }
  state_->wake.notify_one();
  if (worker_.get_id() == std::this_thread::get_id()) {
    // A thread cannot join itself, so the worker is left to finish the drain alone.
    worker_.detach();
  } else {
    worker_.join();
  }
}

void SerialQueue::async(Task task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->tasks.push_back(std::move(task));
  }
  state_->wake.notify_one();
}

void SerialQueue::work(const std::shared_ptr<State>& state) {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->closing || !state->tasks.empty(); });
      // Reached with an empty deque only once closing is set; tasks still queued run first.
      if (state->tasks.empty()) return;
      task = std::move(state->tasks.front());
      state->tasks.pop_front();
    }
    runTask(task);
  }
}

}  // namespace dispatch
