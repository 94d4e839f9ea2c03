// A private serial dispatch queue: tasks run one at a time, in submission order, on a
// worker thread the queue owns. Used to collect results that arrive from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace dispatch {

class SerialQueue {
 public:
  using Task = std::function<void()>;

  explicit SerialQueue(std::string label);

  // Drains before it ends: every task submitted before, and those they submit, still runs.
  // Waits for the worker to finish unless called from one of the queue's own tasks (when
  // its last owner lets go there); the worker then finishes the drain on its own.
  ~SerialQueue();

  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& label() const { return label_; }

  // Thread-safe. A task that throws ends the process.
  void async(Task task);

 private:
  struct State;
  static void work(const std::shared_ptr<State>& state);

  std::string label_;
  // Shared with the worker, which may outlive this object (see the destructor).
  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace dispatch
