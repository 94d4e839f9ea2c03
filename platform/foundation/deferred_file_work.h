// Work on files that no caller needs to wait for, such as the syncs that make a written
// file survive a power cut: put off until a moment the program chooses, or its end.
#pragma once

#include <functional>
#include <string>

namespace foundation {

// Keeps work until runDeferredFileWork. Work under the key of work still kept takes its
// place: only the later is done. What is still kept when the process ends through
// exit() or a return from main is done then; a child forked meanwhile leaves the
// parent's work to the parent.
void deferFileWork(std::string key, std::function<void()> work);

// Does the work kept so far, oldest first, on the calling thread.
void runDeferredFileWork();

}  // namespace foundation
