// The completion handlers the system hands over for background URL sessions, kept
// under their session identifiers until the session has delivered its events.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "dispatch/task_runner.h"

namespace modules {

class BackgroundSessionCompletions {
 public:
  static BackgroundSessionCompletions& shared();

  // Keeps handler under identifier, in place of one kept there before.
  void keep(const std::string& identifier, std::function<void()> handler);
  // The handler kept under identifier, no longer kept; empty when there is none.
  std::function<void()> take(const std::string& identifier);
  bool holds(const std::string& identifier) const;
  // The session under identifier has delivered all its events: its handler, if one is
  // kept, is called on mainQueue and forgotten.
  void finishEvents(const std::string& identifier, dispatch::TaskRunner& mainQueue);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::function<void()>> handlers_;
};

}  // namespace modules
