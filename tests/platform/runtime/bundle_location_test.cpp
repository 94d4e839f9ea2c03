// When the runtime asks its delegate where the bundle is, in each mode.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "foundation/ns_object.h"
#include "runtime/bridge.h"
#include "runtime/element_views.h"
#include "runtime/runtime_mode.h"
#include "runtime/ui_runtime_factory.h"
#include "runtime_test_support.h"

namespace {

using runtime::RuntimeMode;
using runtime_test::CountingDelegate;

// Bundle that registers "main" and renders a single Text "ok"; tests find `Text "ok"` in a root's
// description to tell that this bundle really ran.
constexpr const char* kBundle =
    "AppRegistry.registerComponent('main', function () { return h('Text', null, 'ok'); });";

// The main queue is manual, so work the factory queues runs only inside runUntilIdle; the tests
// use this to separate what the factory does at once from what it does later.
class BundleLocationTest : public testing::Test {
 protected:
  // Starts "main" with no launch options in a 320 by 480 window and returns the window's root
  // view, or null if that view is not a RuntimeRootView.
  std::shared_ptr<runtime::RuntimeRootView> start(runtime::UIRuntimeFactory& factory) {
    auto window = std::make_shared<uikit::UIWindow>(uikit::CGRect{{0, 0}, {320, 480}});
    factory.startWithModuleName("main", window, nullptr);
    // The window is kept so that its root view outlives this call; one test starts twice with the
    // same factory.
    windows_.push_back(window);
    return std::dynamic_pointer_cast<runtime::RuntimeRootView>(
        window->rootViewController()->view());
  }
  static std::string shown(const std::shared_ptr<runtime::RuntimeRootView>& root) {
    return root->recursiveDescription();
  }

  runtime_test::ManualTaskRunner mainQueue;
  runtime_test::TemporaryFolder folder;
  std::vector<std::shared_ptr<uikit::UIWindow>> windows_;
};

// The delegate answers first, then second. The count and location checks before each runUntilIdle
// show that the delegate is asked synchronously, at start and at reload.
TEST_F(BundleLocationTest, DefaultModeAsksAtStartAndAtEveryReload) {
  const auto first = folder.writeBundle("first.js", kBundle);
  const auto second = folder.writeBundle("second.js", kBundle);
  auto delegate = std::make_shared<CountingDelegate>(std::vector{first, second});
  runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
  start(factory);
  auto* host = factory.rootViewFactory().runtimeHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(delegate->bundleLocationCalls, 1);
  EXPECT_EQ(host->bundleLocation(), first);

  // Capture begins before the queued first load runs, so its "Running" line for first is in the
  // log along with the reload's line for second.
  testing::internal::CaptureStderr();
  mainQueue.runUntilIdle();
  host->reload();
  EXPECT_EQ(delegate->bundleLocationCalls, 2);
  EXPECT_EQ(host->bundleLocation(), second);
  mainQueue.runUntilIdle();
  const auto log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Running \"main\" from " + first->absoluteString()), std::string::npos);
  EXPECT_NE(log.find("Running \"main\" from " + second->absoluteString()), std::string::npos);
  EXPECT_TRUE(delegate->instancesAsked.empty());  // the default mode never asks per instance
}

// The delegate answers bundle, then nullptr. The null answer at the reload leaves the host on
// bundle, which loads and renders again.
TEST_F(BundleLocationTest, DefaultModeKeepsThePreviousLocationWhenTheAnswerIsAbsent) {
  const auto bundle = folder.writeBundle("main.jsbundle", kBundle);
  auto delegate =
      std::make_shared<CountingDelegate>(std::vector<foundation::NSURLRef>{bundle, nullptr});
  runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
  auto root = start(factory);
  mainQueue.runUntilIdle();

  testing::internal::CaptureStderr();
  factory.rootViewFactory().runtimeHost()->reload();
  mainQueue.runUntilIdle();
  const auto log = testing::internal::GetCapturedStderr();
  // Two calls show the reload still asked, even though its answer was discarded.
  EXPECT_EQ(delegate->bundleLocationCalls, 2);
  EXPECT_EQ(factory.rootViewFactory().runtimeHost()->bundleLocation(), bundle);
  EXPECT_NE(log.find("Running \"main\" from " + bundle->absoluteString()), std::string::npos);
  EXPECT_NE(shown(root).find("Text \"ok\""), std::string::npos);
}

// A start whose only answer is null does not crash. The queued load logs the error to stderr, puts
// a single ErrorView under the root, and prints a "failed to load" block to stdout.
TEST_F(BundleLocationTest, NoLocationAtAllShowsTheErrorAndTheAppGoesOn) {
  auto delegate = std::make_shared<CountingDelegate>(std::vector<foundation::NSURLRef>{nullptr});
  runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
  auto root = start(factory);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  mainQueue.runUntilIdle();
  const auto printed = testing::internal::GetCapturedStdout();
  const auto log = testing::internal::GetCapturedStderr();

  EXPECT_EQ(factory.rootViewFactory().runtimeHost()->bundleLocation(), nullptr);
  EXPECT_NE(log.find("Unable to load the JavaScript bundle: no bundle location"),
            std::string::npos);
  ASSERT_EQ(root->subviews().size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<runtime::ErrorView>(root->subviews()[0]), nullptr);
  EXPECT_NE(printed.find("=== main failed to load ==="), std::string::npos);
  EXPECT_NE(printed.find("ErrorView \"Unable to load the JavaScript bundle: no bundle location\""),
            std::string::npos);
}

// An unusable bundle that the delegate chose crashes the launch, so that the crash-loop
// guard can see it, rather than leaving the app on an error for good.
TEST_F(BundleLocationTest, ALocationWhoseBundleCannotBeReadEndsTheProcess) {
  // The "threadsafe" style re-runs the test binary in the child to reach each EXPECT_EXIT, which
  // avoids forking a process whose runtime threads may already be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto bundle = folder.writeBundle("main.jsbundle", kBundle);
  // Creating a directory with a bundle's name gives a location that exists but is not a regular
  // file.
  const auto directory = foundation::NSURL::fileURLWithPath(folder.path() + "/directory.jsbundle");
  ASSERT_TRUE(std::filesystem::create_directory(directory->path()));
  const auto missing = foundation::NSURL::fileURLWithPath(folder.path() + "/missing.jsbundle");
  // answers are the delegate's successive answers, and logged is the case-specific tail of the
  // regular expression matched against the dying child's stderr. The third case loads bundle first
  // and meets the directory only at the reload.
  const struct {
    const char* name;
    std::vector<foundation::NSURLRef> answers;
    const char* logged;
  } cases[] = {
      {"directory", {directory}, "directory\\.jsbundle: .*directory"},
      {"missing file", {missing}, "missing\\.jsbundle: No such file"},
      {"directory at a reload", {bundle, directory}, "directory\\.jsbundle: .*directory"},
  };
  for (const auto& c : cases) {
    // The whole start, load and reload runs inside the child process, so the fixture's queue and
    // folder in the parent are left untouched.
    auto run = [&] {
      auto delegate = std::make_shared<CountingDelegate>(c.answers);
      runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Default, mainQueue);
      start(factory);
      mainQueue.runUntilIdle();
      factory.rootViewFactory().runtimeHost()->reload();
      mainQueue.runUntilIdle();
    };
    EXPECT_EXIT(run(), testing::KilledBySignal(SIGABRT),
                std::string("Unable to load the JavaScript bundle from file://.*") + c.logged)
        << c.name;
  }
}

// In Bridge mode the factory has no runtime host, and the location lives on the bridge. The
// delegate's location is read once at set up, and its per-instance question is put with that
// bridge.
TEST_F(BundleLocationTest, BridgeWithALocationFromItsSetUpAsksTheDelegateOnce) {
  const auto bundle = folder.writeBundle("main.jsbundle", kBundle);
  auto delegate = std::make_shared<CountingDelegate>(std::vector{bundle});
  runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Bridge, mainQueue);
  auto root = start(factory);
  auto bridge = factory.rootViewFactory().bridge();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(factory.rootViewFactory().runtimeHost(), nullptr);
  EXPECT_EQ(bridge->bundleLocation(), bundle);
  ASSERT_EQ(delegate->instancesAsked.size(), 1u);
  EXPECT_EQ(delegate->instancesAsked[0], bridge);  // the load source asks for the bridge

  mainQueue.runUntilIdle();
  EXPECT_EQ(delegate->bundleLocationCalls, 1);
  EXPECT_NE(shown(root).find("Text \"ok\""), std::string::npos);

  // A reload loads the source again, through the bridge's own location.
  bridge->reload();
  mainQueue.runUntilIdle();
  // The reload asks the per-instance question a second time, but the location count stays at 1.
  EXPECT_EQ(delegate->instancesAsked.size(), 2u);
  EXPECT_EQ(delegate->bundleLocationCalls, 1);
}

// The delegate answers nullptr, then bundle. Set up gets null, so starting asks again at once (two
// calls before the queue runs); the bridge's own location stays null while the bundle runs from
// the second answer.
TEST_F(BundleLocationTest, BridgeWithoutALocationFromItsSetUpAsksAgainWhenItLoads) {
  const auto bundle = folder.writeBundle("main.jsbundle", kBundle);
  auto delegate =
      std::make_shared<CountingDelegate>(std::vector<foundation::NSURLRef>{nullptr, bundle});
  runtime::UIRuntimeFactory factory(delegate, RuntimeMode::Bridge, mainQueue);
  auto root = start(factory);
  EXPECT_EQ(delegate->bundleLocationCalls, 2);
  EXPECT_EQ(factory.rootViewFactory().bridge()->bundleLocation(), nullptr);
  testing::internal::CaptureStderr();
  mainQueue.runUntilIdle();
  const auto log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Running \"main\" from " + bundle->absoluteString()), std::string::npos);
  EXPECT_NE(shown(root).find("Text \"ok\""), std::string::npos);
}

// The factory's reload, which the system's reload reaches, goes to the runtime of the
// most recent root view; before there is one it answers no.
TEST_F(BundleLocationTest, FactoryReloadReloadsTheLatestRuntime) {
  const auto first = folder.writeBundle("first.js", kBundle);
  const auto second = folder.writeBundle("second.js", kBundle);
  const auto third = folder.writeBundle("third.js", kBundle);
  // Each mode gets a fresh delegate and factory, answering first, second and third in that order.
  for (const auto mode : {RuntimeMode::Default, RuntimeMode::Bridge}) {
    auto delegate = std::make_shared<CountingDelegate>(std::vector{first, second, third});
    runtime::UIRuntimeFactory factory(delegate, mode, mainQueue);
    EXPECT_FALSE(factory.reload());
    // Each start asks for the location once, so the two starts consume first and second.
    start(factory);
    start(factory);
    mainQueue.runUntilIdle();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(factory.reload());
    mainQueue.runUntilIdle();
    const auto log = testing::internal::GetCapturedStderr();
    // In Default mode the reload asks the delegate again and gets third.
    if (mode == RuntimeMode::Default) {
      EXPECT_EQ(factory.rootViewFactory().runtimeHost()->bundleLocation(), third);
      EXPECT_NE(log.find("Running \"main\" from " + third->absoluteString()), std::string::npos);
    } else {
      // In Bridge mode there are three per-instance questions, two from the starts and one from
      // the reload. The last goes to the latest bridge, which reloads from its own location,
      // second.
      ASSERT_EQ(delegate->instancesAsked.size(), 3u);
      EXPECT_EQ(delegate->instancesAsked.back(), factory.rootViewFactory().bridge());
      EXPECT_NE(log.find("Running \"main\" from " + second->absoluteString()), std::string::npos);
    }
  }
}

// A missing dictionary, a missing key or a value that is not a number all give Default. A numeric
// zero or false gives Bridge, and any other number gives Default. The text "NO" is not read as
// false.
TEST(RuntimeModeTest, InformationDictionaryChoosesTheMode) {
  using foundation::NSDictionary;
  using foundation::NSNumber;
  // Builds a dictionary whose only entry is the mode key set to value.
  const auto with = [](foundation::id value) {
    return std::make_shared<NSDictionary>(
        NSDictionary::Storage{{runtime::kDefaultModeEnabledKey, value}});
  };
  const struct {
    const char* name;
    std::shared_ptr<const NSDictionary> info;
    RuntimeMode expected;
  } cases[] = {
      {"no dictionary", nullptr, RuntimeMode::Default},
      {"no key", std::make_shared<NSDictionary>(), RuntimeMode::Default},
      {"true", with(NSNumber::numberWithBool(true)), RuntimeMode::Default},
      {"false", with(NSNumber::numberWithBool(false)), RuntimeMode::Bridge},
      {"zero", with(NSNumber::numberWithLongLong(0)), RuntimeMode::Bridge},
      {"one", with(NSNumber::numberWithLongLong(1)), RuntimeMode::Default},
      {"text", with(std::make_shared<foundation::NSString>("NO")), RuntimeMode::Default},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(runtime::runtimeModeForInfoDictionary(c.info), c.expected) << c.name;
  }
}

}  // namespace
