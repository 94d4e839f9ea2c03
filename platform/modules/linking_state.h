// The latest URL the app was opened with, shared by the linking subscriber (which
// records it) and the linking module (which answers it).
#pragma once

#include <mutex>

#include "foundation/ns_url.h"

namespace modules {

// The module that answers the latest URL, and its event for each URL received.
inline constexpr const char* kLinkingModuleName = "Linking";
inline constexpr const char* kLinkingURLReceivedEvent = "onURLReceived";

class LinkingState {
 public:
  static LinkingState& shared();

  // Records url as the latest one and announces it to the linking module of every
  // live app context (event kLinkingURLReceivedEvent, body {"url": ...}).
  void receiveURL(const foundation::NSURLRef& url);
  // The latest URL recorded; null before the first.
  foundation::NSURLRef latestURL() const;

 private:
  mutable std::mutex mutex_;
  foundation::NSURLRef latest_;
};

}  // namespace modules
