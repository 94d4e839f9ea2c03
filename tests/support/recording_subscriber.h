// A subscriber for the application-delegate tests: implements the calls it is told to,
// answers as told, and writes down what reached it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "uikit/app_delegate_subscriber.h"

namespace modules::test_support {

// What the subscribers of one test saw, in the order it reached them.
struct DelegateCallLog {
  // Entries from several subscribers interleave in arrival order, each prefixed with its
  // subscriber's name.
  std::vector<std::string> calls;  // "<subscriber name> <call>"
  std::vector<uikit::NSDictionaryRef> dictionaries;
  std::vector<foundation::NSURLRef> urls;
  std::vector<std::shared_ptr<const uikit::NSUserActivity>> activities;
};

// Several subscribers can share one DelegateCallLog, so a test sees the order in which calls were
// fanned out to them.
class RecordingSubscriber : public uikit::ApplicationDelegateSubscriber {
 public:
  // answer defaults to false, the value every answering call returns.
  RecordingSubscriber(std::string name, std::set<uikit::Selector> implemented,
                      std::shared_ptr<DelegateCallLog> log, bool answer = false)
      : name_(std::move(name)),
        implemented_(std::move(implemented)),
        log_(std::move(log)),
        answer_(answer) {}

  // Answers only from the set given at construction; the overrides exist regardless.
  bool respondsToSelector(uikit::Selector selector) const override {
    return implemented_.count(selector) > 0;
  }

  bool applicationDidFinishLaunchingWithOptions(uikit::UIApplication&,
                                                uikit::NSDictionaryRef launchOptions) override {
    note("launch");
    // Launch options and open-URL options go to the same list, in call order.
    log_->dictionaries.push_back(std::move(launchOptions));
    return answer_;
  }
  bool applicationOpenURLOptions(uikit::UIApplication&, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override {
    note("open-url");
    log_->urls.push_back(std::move(url));
    log_->dictionaries.push_back(std::move(options));
    return answer_;
  }
  bool applicationContinueUserActivityRestorationHandler(
      uikit::UIApplication&, std::shared_ptr<const uikit::NSUserActivity> activity,
      uikit::UIRestorationHandler completion) override {
    note("continue-activity");
    log_->activities.push_back(std::move(activity));
    // The completion is called without a null check. Held completions are overwritten, so only the
    // latest continue-activity completion is kept.
    if (completeAtOnce) {
      completion(objectsToComplete);
    } else {
      heldCompletion = std::move(completion);
    }
    return answer_;
  }
  void applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      uikit::UIApplication&, const std::string& identifier, std::function<void()>) override {
    // The completion handler is not kept or called.
    note("background-session " + identifier);
  }
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      uikit::UIApplication&, std::shared_ptr<const foundation::NSData>) override {
    note("device-token");
  }
  void applicationDidFailToRegisterForRemoteNotificationsWithError(
      uikit::UIApplication&, const foundation::NSError& error) override {
    // Only the error's domain is recorded.
    note("registration-error " + error.domain);
  }
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      uikit::UIApplication&, uikit::NSDictionaryRef,
      std::function<void(uikit::UIBackgroundFetchResult)>) override {
    // The fetch completion handler is not kept or called.
    note("remote-notification");
  }

  // A user activity's completion, kept for the test to call, unless completeAtOnce.
  uikit::UIRestorationHandler heldCompletion;
  bool completeAtOnce = false;
  // Passed to the completion when completeAtOnce; null unless a test sets it.
  std::shared_ptr<const foundation::NSArray> objectsToComplete;

 private:
  // Example: name "first" and call "launch" record "first launch".
  void note(const std::string& call) { log_->calls.push_back(name_ + " " + call); }

  std::string name_;
  std::set<uikit::Selector> implemented_;
  // Shared, so the log outlives the subscribers that write to it.
  std::shared_ptr<DelegateCallLog> log_;
  bool answer_;
};

}  // namespace modules::test_support
