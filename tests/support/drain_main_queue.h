#pragma once

namespace quillstep::testing {

// Runs the main queue's ready tasks, and the tasks they post, for a few rounds.
void drainMainQueue(int rounds = 4);

}  // namespace quillstep::testing
