/*
 * Checks how RuntimeDelegate answers bundle locations. An instance that carries its own location
 * gets that same object back, and the platform is never asked. Otherwise each call runs the bundle
 * choice again; the fake's counter rises by one per choice and one task is left pending each time.
 * With neither bundle available the answer is null. The instance fallback goes through the virtual
 * bundleLocation. The bare base class raises an NSException for both location operations until
 * they are overridden.
 */
#include "app/runtime_delegate.h"

#include <gtest/gtest.h>

#include "foundation/ns_exception.h"
#include "support/fake_bundle_choice_platform.h"

namespace quillstep {
namespace {

using testing::FakeBundleChoicePlatform;

class RuntimeDelegateTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeBundleChoicePlatform> platform = std::make_shared<FakeBundleChoicePlatform>();
  std::shared_ptr<RuntimeDelegate> delegate = std::make_shared<RuntimeDelegate>(platform);
};

TEST_F(RuntimeDelegateTest, AnInstanceWithItsOwnLocationIsAnsweredWithoutAChoice) {
  auto instance = std::make_shared<runtime::RuntimeInstance>();
  auto own = foundation::NSURL::fileURLWithPath("/elsewhere/bundle.js");
  instance->setBundleLocation(own);
  // Pointer equality: the instance's own URL object is returned, not a copy.
  EXPECT_EQ(delegate->bundleLocationForInstance(instance), own);  // the same object
  EXPECT_TRUE(platform->calls.empty());
  EXPECT_EQ(platform->pendingTasks(), 0u);
}

TEST_F(RuntimeDelegateTest, AnInstanceWithoutALocationGetsTheChoice) {
  auto instance = std::make_shared<runtime::RuntimeInstance>();
  auto location = delegate->bundleLocationForInstance(instance);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kStoredBundle);
  EXPECT_EQ(platform->counter(), 1);

  // A null instance also falls back to the choice, which is the second one run in this test; hence
  // the counter of 2 and two pending tasks.
  location = delegate->bundleLocationForInstance(nullptr);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->path(), FakeBundleChoicePlatform::kStoredBundle);
  EXPECT_EQ(platform->counter(), 2);
  EXPECT_EQ(platform->pendingTasks(), 2u);
}

TEST_F(RuntimeDelegateTest, NeitherBundleAvailableAnswersAbsent) {
  platform->bundleExists = false;
  platform->hasShippedBundle = false;
  EXPECT_EQ(delegate->bundleLocation(), nullptr);
  EXPECT_EQ(delegate->bundleLocationForInstance(std::make_shared<runtime::RuntimeInstance>()),
            nullptr);
}

// A further subclass's bundleLocation is the one the instance fallback uses.
TEST_F(RuntimeDelegateTest, TheFallbackDispatchesThroughTheClass) {
  // Pinned overrides only bundleLocation. bundleLocationForInstance on it still returns the pinned
  // URL without touching the platform, which shows the fallback calls through the virtual method.
  struct Pinned : RuntimeDelegate {
    using RuntimeDelegate::RuntimeDelegate;
    foundation::NSURLRef pinned = foundation::NSURL::fileURLWithPath("/pinned.js");
    foundation::NSURLRef bundleLocation() override { return pinned; }
  };
  auto pinned = std::make_shared<Pinned>(platform);
  EXPECT_EQ(pinned->bundleLocationForInstance(nullptr), pinned->pinned);
  EXPECT_TRUE(platform->calls.empty());
}

TEST(RuntimeFactoryDelegateBaseTest, BothLocationOperationsRaiseUntilOverridden) {
  runtime::RuntimeFactoryDelegateBase base;
  // Each call is wrapped on its own, so a missing exception on the first is reported and the
  // second is still tried.
  try {
    base.bundleLocation();
    FAIL() << "bundleLocation did not raise";
  } catch (const foundation::NSException& e) {
    EXPECT_EQ(e.name(), "bundleLocation not implemented");
    EXPECT_EQ(e.reason(), "Subclasses must implement bundleLocation");
  }
  try {
    base.bundleLocationForInstance(nullptr);
    FAIL() << "bundleLocationForInstance did not raise";
  } catch (const foundation::NSException& e) {
    EXPECT_EQ(e.name(), "bundleLocationForInstance not implemented");
    EXPECT_EQ(e.reason(), "Subclasses must implement bundleLocationForInstance");
  }
  // The base starts without a dependency provider.
  EXPECT_EQ(base.dependencyProvider(), nullptr);
}

}  // namespace
}  // namespace quillstep
