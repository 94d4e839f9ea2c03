// Shared pieces of the runtime tests: bundle files in a temporary folder, a delegate
// that counts the runtime's questions, a way to join the module system's attach step,
// and a main queue that the test runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ns_url.h"
#include "runtime/native_modules.h"
#include "runtime/runtime_factory_delegate_base.h"
#include "support/app_process.h"
#include "support/manual_task_runner.h"

namespace runtime_test {

// A temporary folder for bundle files, removed with its contents at the end.
class TemporaryFolder {
 public:
  const std::string& path() const { return path_; }
  // Writes source to <folder>/<name> and answers its file URL.
  foundation::NSURLRef writeBundle(const std::string& name, const std::string& source) const;

 private:
  quillstep::testing::TemporaryFolder folder_;
  std::string path_ = folder_.path().string();
};

// Stands for the main queue: the tests run its tasks themselves, with no real waiting.
using quillstep::testing::ManualTaskRunner;

// A runtime-factory delegate that answers bundleLocation from a list of answers (the
// last one repeats), counts the calls, and answers bundleLocationForInstance as an app
// delegate does: the instance's own location, else bundleLocation.
class CountingDelegate : public runtime::RuntimeFactoryDelegateBase {
 public:
  explicit CountingDelegate(std::vector<foundation::NSURLRef> answers)
      : answers_(std::move(answers)) {}

  foundation::NSURLRef bundleLocation() override;
  foundation::NSURLRef bundleLocationForInstance(
      const std::shared_ptr<const runtime::RuntimeInstance>& instance) override;

  int bundleLocationCalls = 0;
  std::vector<std::shared_ptr<const runtime::RuntimeInstance>> instancesAsked;

 private:
  std::vector<foundation::NSURLRef> answers_;
};

// What the next bridge attaches call, in place of the module system (one observer is
// added for the whole test program; the tests swap what it does).
void setAttachHook(std::function<void(runtime::NativeModuleHost&)> hook);

}  // namespace runtime_test
