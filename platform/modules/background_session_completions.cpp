/*
 * A process-wide, mutex-guarded map from session identifier to completion handler, where the
 * subscriber keeps a handler and finishEvents takes it out and runs it once on the main queue.
 */
#include "modules/background_session_completions.h"

namespace modules {

BackgroundSessionCompletions& BackgroundSessionCompletions::shared() {
  // Allocated and never freed, so the instance stays usable even during static destruction.
  static auto* instance = new BackgroundSessionCompletions();
  return *instance;
}

void BackgroundSessionCompletions::keep(const std::string& identifier,
                                        std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  handlers_.insert_or_assign(identifier, std::move(handler));
}

std::function<void()> BackgroundSessionCompletions::take(const std::string& identifier) {
  std::lock_guard lock(mutex_);
  auto found = handlers_.find(identifier);
  if (found == handlers_.end()) return {};
  // Moved out before erasing, so the caller owns the only copy and a second take answers empty.
  auto handler = std::move(found->second);
  handlers_.erase(found);
  return handler;
}

bool BackgroundSessionCompletions::holds(const std::string& identifier) const {
  std::lock_guard lock(mutex_);
  return handlers_.contains(identifier);
}

void BackgroundSessionCompletions::finishEvents(const std::string& identifier,
                                                dispatch::TaskRunner& mainQueue) {
  // take releases the lock before the handler is queued, so the queue is never entered under the
  // mutex.
  if (auto handler = take(identifier)) mainQueue.async(std::move(handler));
}

}  // namespace modules
