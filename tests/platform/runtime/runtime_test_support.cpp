/*
 * Implements the helpers for the runtime tests. Bundle files are written into a temporary folder.
 * A delegate answers bundle locations from a fixed list while counting its calls. A single
 * bridge-attach observer runs an action that tests can swap.
 */
#include "runtime_test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dispatch/main_queue.h"

namespace runtime_test {

foundation::NSURLRef TemporaryFolder::writeBundle(const std::string& name,
                                                  const std::string& source) const {
  const std::string file = path_ + "/" + name;
  std::ofstream(file, std::ios::binary) << source;
  return foundation::NSURL::fileURLWithPath(file);
}

foundation::NSURLRef CountingDelegate::bundleLocation() {
  // Every call counts, even with no answers. The index is clamped to the last answer, so with
  // answers {a, b} the calls return a, b, b, b.
  const auto index = static_cast<std::size_t>(bundleLocationCalls++);
  if (answers_.empty()) return nullptr;
  return answers_[std::min(index, answers_.size() - 1)];
}

foundation::NSURLRef CountingDelegate::bundleLocationForInstance(
    const std::shared_ptr<const runtime::RuntimeInstance>& instance) {
  instancesAsked.push_back(instance);
  // Records every instance asked about, null included. The fallback goes through bundleLocation,
  // so it also raises bundleLocationCalls.
  if (instance && instance->bundleLocation()) return instance->bundleLocation();
  return bundleLocation();
}

namespace {

// A function-local static, so the hook exists by its first use whatever order other statics start
// in.
std::function<void(runtime::NativeModuleHost&)>& attachHook() {
  static std::function<void(runtime::NativeModuleHost&)> hook;
  return hook;
}

}  // namespace

void setAttachHook(std::function<void(runtime::NativeModuleHost&)> hook) {
  // The first call adds the observer once, through a static's thread-safe initialization. Later
  // calls only replace the hook, and an empty hook makes the observer do nothing.
  static const bool added = [] {
    runtime::addBridgeAttachObserver([](runtime::NativeModuleHost& host) {
      if (attachHook()) attachHook()(host);
    });
    return true;
  }();
  (void)added;
  attachHook() = std::move(hook);
}

}  // namespace runtime_test
