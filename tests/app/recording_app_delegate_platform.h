// Recording fakes of the app delegate's platform: every step writes one line into
// the log the subscribers write into too, so one list shows the whole order.
#pragma once

#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "dispatch/main_queue.h"
#include "support/fake_bundle_choice_platform.h"
#include "support/recording_subscriber.h"

namespace quillstep::testing {

using modules::test_support::DelegateCallLog;

// Hands the base delegate a fake bundle choice platform of its own. It logs the dependency
// provider's arrival before forwarding it, so the log shows the hand-over ahead of anything the
// base does with it.
class RecordingRuntimeDelegate : public RuntimeDelegate {
 public:
  explicit RecordingRuntimeDelegate(std::shared_ptr<DelegateCallLog> log)
      : RuntimeDelegate(std::make_shared<FakeBundleChoicePlatform>()), log_(std::move(log)) {}
  void setDependencyProvider(std::shared_ptr<runtime::DependencyProvider> provider) override {
    log_->calls.push_back("provider given to the delegate");
    RuntimeDelegate::setDependencyProvider(std::move(provider));
  }

 private:
  std::shared_ptr<DelegateCallLog> log_;
};

// Records its start and, unlike the real factory, shows nothing: whatever the window
// looks like afterwards is the delegate's own doing.
class RecordingFactory : public runtime::UIRuntimeFactory {
 public:
  // Built in Default mode on the main queue, like the factory the platform would otherwise make.
  RecordingFactory(std::shared_ptr<RuntimeDelegate> delegate, std::shared_ptr<DelegateCallLog> log)
      : UIRuntimeFactory(delegate, runtime::RuntimeMode::Default, dispatch::MainQueue::main()),
        log_(std::move(log)) {}
  // The base start is never called. The window and launch options are only stored, so tests can
  // check what the delegate passed in.
  void startWithModuleName(const std::string& moduleName,
                           const std::shared_ptr<uikit::UIWindow>& window,
                           std::shared_ptr<const foundation::NSDictionary> launchOptions) override {
    log_->calls.push_back("factory started with " + moduleName);
    startedWindow = window;
    startedOptions = std::move(launchOptions);
  }
  std::shared_ptr<uikit::UIWindow> startedWindow;
  std::shared_ptr<const foundation::NSDictionary> startedOptions;

 private:
  std::shared_ptr<DelegateCallLog> log_;
};

// Each factory method logs one line before returning a fake or a plain object. The shared log then
// shows the order in which AppDelegate asks for its parts.
class RecordingAppDelegatePlatform : public AppDelegatePlatform {
 public:
  explicit RecordingAppDelegatePlatform(std::shared_ptr<DelegateCallLog> log)
      : log_(std::move(log)) {}
  std::shared_ptr<RuntimeDelegate> createRuntimeDelegate() override {
    log_->calls.push_back("delegate created");
    return std::make_shared<RecordingRuntimeDelegate>(log_);
  }
  std::shared_ptr<runtime::UIRuntimeFactory> createRuntimeFactory(
      std::shared_ptr<RuntimeDelegate> delegate) override {
    log_->calls.push_back("factory created with the delegate");
    auto made = std::make_shared<RecordingFactory>(std::move(delegate), log_);
    // Only a weak reference is kept, so the platform does not keep the factory alive. Tests must
    // lock it, and it is empty once the delegate drops the factory.
    factory = made;
    return made;
  }
  std::shared_ptr<runtime::DependencyProvider> createDependencyProvider() override {
    log_->calls.push_back("provider created");
    return std::make_shared<runtime::DependencyProvider>();
  }
  uikit::CGRect mainScreenBounds() override {
    log_->calls.push_back("main screen bounds read");
    // Fixed bounds of 320 by 568; createWindow expects exactly these.
    return {{0, 0}, {320, 568}};
  }
  std::shared_ptr<uikit::UIWindow> createWindow(uikit::CGRect frame) override {
    log_->calls.push_back("window created");
    // A window asked for with any frame other than the screen bounds fails the test, which ties
    // the window's size to mainScreenBounds.
    EXPECT_EQ(frame, (uikit::CGRect{{0, 0}, {320, 568}}));
    return std::make_shared<uikit::UIWindow>(frame);
  }
  void configureAnalytics() override { log_->calls.push_back("platform configured"); }
  bool linkingOpenURLOptions(uikit::UIApplication&, foundation::NSURLRef url,
                             const uikit::NSDictionaryRef& options) override {
    // The log line carries the URL's absolute string, so tests can tell which link reached the
    // platform.
    log_->calls.push_back("link handling " + url->absoluteString());
    linkedURL = url;
    linkedOptions = options;
    // Tests set linkingAnswer to choose what the link handling reports back to the delegate.
    return linkingAnswer;
  }
  bool linkingContinueUserActivityRestorationHandler(
      uikit::UIApplication&, std::shared_ptr<const uikit::NSUserActivity> activity,
      uikit::UIRestorationHandler restorationHandler) override {
    // Like the real link handling, it neither calls nor keeps the handler, unless a
    // test asks to look at it.
    log_->calls.push_back("link handling " + activity->activityType());
    linkedActivity = activity;
    // The handler is moved into linkedHandler only when a test sets keepLinkedHandler; otherwise
    // it is dropped here.
    if (keepLinkedHandler) linkedHandler = std::move(restorationHandler);
    return linkingAnswer;
  }

  bool linkingAnswer = true;
  foundation::NSURLRef linkedURL;
  uikit::NSDictionaryRef linkedOptions;
  std::shared_ptr<const uikit::NSUserActivity> linkedActivity;
  bool keepLinkedHandler = false;
  // Stays empty unless keepLinkedHandler was set before the activity arrived.
  uikit::UIRestorationHandler linkedHandler;

  std::weak_ptr<RecordingFactory> factory;

 private:
  std::shared_ptr<DelegateCallLog> log_;
};

// Exposes the base's protected runtimeDelegate and runtimeFactory to tests. Each setter logs
// before forwarding to the base, so the log shows when each part is stored relative to the
// platform calls.
class TestAppDelegate : public AppDelegate {
 public:
  TestAppDelegate(std::shared_ptr<AppDelegatePlatform> platform,
                  std::shared_ptr<DelegateCallLog> log)
      : AppDelegate(std::move(platform)), log_(std::move(log)) {}
  using AppDelegate::runtimeDelegate;
  using AppDelegate::runtimeFactory;
  void setRuntimeDelegate(std::shared_ptr<RuntimeDelegate> delegate) override {
    log_->calls.push_back("runtimeDelegate set");
    AppDelegate::setRuntimeDelegate(std::move(delegate));
  }
  void setRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory) override {
    log_->calls.push_back("runtimeFactory set");
    AppDelegate::setRuntimeFactory(std::move(factory));
  }
  void setUIRuntimeFactory(std::shared_ptr<runtime::UIRuntimeFactory> factory) override {
    log_->calls.push_back("factory handed to the base");
    AppDelegate::setUIRuntimeFactory(std::move(factory));
  }
  void setWindow(std::shared_ptr<uikit::UIWindow> window) override {
    log_->calls.push_back("window stored");
    AppDelegate::setWindow(std::move(window));
  }

 private:
  std::shared_ptr<DelegateCallLog> log_;
};

}  // namespace quillstep::testing
