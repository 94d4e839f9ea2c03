// The completion handlers the system hands over for background URL sessions, kept
// under their session identifiers until the session has delivered its events.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace modules {

class BackgroundSessionCompletions {
 public:
  static BackgroundSessionCompletions& shared();

  // Keeps handler under identifier, in place of one kept there before.
  void keep(const std::string& identifier, std::function<void()> handler);
  // The handler kept under identifier, no longer kept; empty when there is none.
  std::function<void()> take(const std::string& identifier);
  bool holds(const std::string& identifier) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::function<void()>> handlers_;
};

}  // namespace modules
