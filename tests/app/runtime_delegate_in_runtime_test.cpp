// The runtime delegate with the real UI runtime: how often each mode's start and
// reload run the bundle choice.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/runtime_delegate.h"
#include "runtime/ui_runtime_factory.h"
#include "support/fake_bundle_choice_platform.h"
#include "support/manual_task_runner.h"

namespace quillstep {
namespace {

using testing::FakeBundleChoicePlatform;

std::size_t choicesMade(const FakeBundleChoicePlatform& platform) {
  return static_cast<std::size_t>(std::count(platform.calls.begin(), platform.calls.end(),
                                             "integerForKey ota_consecutive_crashes"));
}

struct Started {
  quillstep::testing::ManualTaskRunner mainQueue;
  std::shared_ptr<FakeBundleChoicePlatform> platform = std::make_shared<FakeBundleChoicePlatform>();
  std::shared_ptr<RuntimeDelegate> delegate = std::make_shared<RuntimeDelegate>(platform);
  std::shared_ptr<runtime::UIRuntimeFactory> factory;
  std::shared_ptr<uikit::UIWindow> window =
      std::make_shared<uikit::UIWindow>(uikit::CGRect{{0, 0}, {390, 844}});

  // The choices are made at once, at start and at a reload. The loads that follow on the
  // main queue are never run: the fake's bundle is not on disk, and a chosen bundle that
  // cannot be read ends the process.
  explicit Started(runtime::RuntimeMode mode)
      : factory(std::make_shared<runtime::UIRuntimeFactory>(delegate, mode, mainQueue)) {
    factory->startWithModuleName("main", window, nullptr);
  }
};

// The bridge asks once while it is set up; its load then goes through
// bundleLocationForInstance and is answered from the bridge without a second choice.
TEST(RuntimeDelegateInRuntimeTest, ABridgeStartRunsTheChoiceOnce) {
  Started app(runtime::RuntimeMode::Bridge);
  EXPECT_EQ(choicesMade(*app.platform), 1u);
  EXPECT_EQ(app.platform->counter(), 1);
  EXPECT_EQ(app.platform->pendingTasks(), 1u);
}

TEST(RuntimeDelegateInRuntimeTest, TheDefaultModeRunsTheChoiceAtStartAndAtEveryReload) {
  Started app(runtime::RuntimeMode::Default);
  EXPECT_EQ(choicesMade(*app.platform), 1u);
  ASSERT_TRUE(app.factory->reload());
  EXPECT_EQ(choicesMade(*app.platform), 2u);
  EXPECT_EQ(app.platform->counter(), 2);
  EXPECT_EQ(app.platform->pendingTasks(), 2u);
}

}  // namespace
}  // namespace quillstep
