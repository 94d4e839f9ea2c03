/*
 * Each round posts a task that stops the main queue, then runs the queue until that task does.
 */
#include "support/drain_main_queue.h"

#include "dispatch/main_queue.h"

namespace quillstep::testing {

void drainMainQueue(int rounds) {
  auto& queue = dispatch::MainQueue::main();
  for (int round = 0; round < rounds; ++round) {
    queue.async([&queue] { queue.stop(); });
    queue.run();
  }
}

}  // namespace quillstep::testing
