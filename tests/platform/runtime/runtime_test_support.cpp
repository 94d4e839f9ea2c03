#include "runtime_test_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dispatch/main_queue.h"

namespace runtime_test {

TemporaryFolder::TemporaryFolder() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/qs-runtime-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

foundation::NSURLRef TemporaryFolder::writeBundle(const std::string& name,
                                                  const std::string& source) const {
  const std::string file = path_ + "/" + name;
  std::ofstream(file, std::ios::binary) << source;
  return foundation::NSURL::fileURLWithPath(file);
}

void drainMainQueue(int rounds) {
  auto& queue = dispatch::MainQueue::main();
  for (int i = 0; i < rounds; ++i) {
    queue.async([&queue] { queue.stop(); });
    queue.run();
  }
}

foundation::NSURLRef CountingDelegate::bundleLocation() {
  const auto index = static_cast<std::size_t>(bundleLocationCalls++);
  if (answers_.empty()) return nullptr;
  return answers_[std::min(index, answers_.size() - 1)];
}

foundation::NSURLRef CountingDelegate::bundleLocationForInstance(
    const std::shared_ptr<const runtime::RuntimeInstance>& instance) {
  instancesAsked.push_back(instance);
  if (instance && instance->bundleLocation()) return instance->bundleLocation();
  return bundleLocation();
}

namespace {

std::function<void(runtime::NativeModuleHost&)>& attachHook() {
  static std::function<void(runtime::NativeModuleHost&)> hook;
  return hook;
}

}  // namespace

void setAttachHook(std::function<void(runtime::NativeModuleHost&)> hook) {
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
