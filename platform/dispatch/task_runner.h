// Where a component runs its work: a queue of tasks on one thread. The app's main queue is
// one; tests hand in one whose clock they move themselves.
#pragma once

#include <chrono>
#include <functional>

namespace dispatch {

class TaskRunner {
 public:
  using Task = std::function<void()>;

  virtual ~TaskRunner() = default;

  // Runs task after every task made ready before it. Any thread.
  virtual void async(Task task) = 0;
  // Runs task once, no earlier than delay from now. Any thread.
  virtual void after(std::chrono::nanoseconds delay, Task task) = 0;
  // Whether the calling thread is the one that runs the tasks.
  virtual bool isCurrent() const = 0;
};

}  // namespace dispatch
