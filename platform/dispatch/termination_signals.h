// SIGTERM and SIGINT, taken on a thread of their own, so that they end the process even
// while the main thread is busy and the main queue never gets to them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "dispatch/main_queue.h"

namespace dispatch {

// Blocks SIGTERM and SIGINT in the calling thread, and so in every thread started from it
// afterwards, and takes them on a watcher thread instead. Create it before the process starts
// any other thread: a thread that still has them unblocked may receive one and die by it.
// Only signals sent to the process count (kill); one a thread raises at itself stays pending.
//
// Each signal posts onSignal to queue. When that task has not begun within grace, the queue
// is stuck, and the process ends at once with _exit(exitStatus).
class TerminationSignals {
 public:
  TerminationSignals(MainQueue& queue, std::function<void()> onSignal,
                     std::chrono::milliseconds grace, int exitStatus);
  // Stops watching. The signals stay blocked: from then on they are held, not acted on.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  struct Shared;

  void watch();
  // Whether the queue began the task for this signal within the grace period.
  bool postAndAwait();

  MainQueue& queue_;
  const std::chrono::milliseconds grace_;
  const int exitStatus_;
  // Shared with the posted tasks, which may outlive this object.
  std::shared_ptr<Shared> shared_;
  int signalFd_ = -1;
  int stopFd_ = -1;
  std::thread watcher_;
};

}  // namespace dispatch
