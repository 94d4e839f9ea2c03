// An application delegate for the uikit and driver tests: implements the calls it is told to,
// answers as told, and keeps what reached it.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "uikit/ui_application_delegate.h"

namespace uikit::test_support {

// Each handler records a call name, remembers the application by address, keeps its argument and
// returns answer.
class RecordingAppDelegate : public foundation::NSObject, public UIApplicationDelegate {
 public:
  // Answers only from implemented, so removing a selector makes the delegate report it lacks that
  // call while the override remains.
  bool respondsToSelector(Selector selector) const override {
    return implemented.count(selector) > 0;
  }
  bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                NSDictionaryRef launchOptions) override {
    calls.push_back("launch");
    this->application = &application;
    dictionaries.push_back(std::move(launchOptions));
    return answer;
  }
  bool applicationOpenURLOptions(UIApplication& application, foundation::NSURLRef url,
                                 NSDictionaryRef options) override {
    // A null URL is recorded as "(null)".
    calls.push_back("open-url " + (url ? url->absoluteString() : "(null)"));
    this->application = &application;
    dictionaries.push_back(std::move(options));
    return answer;
  }
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, std::shared_ptr<const NSUserActivity> activity,
      UIRestorationHandler handler) override {
    // activity is dereferenced, so it must not be null; a handler is called at once with
    // restorableObjects, which stays null unless a test sets it.
    calls.push_back("continue-activity " + activity->activityType());
    this->application = &application;
    activities.push_back(std::move(activity));
    if (handler) handler(restorableObjects);
    return answer;
  }

  // By default every one of the three handled calls is reported as implemented.
  std::set<Selector> implemented = {Selector::applicationDidFinishLaunchingWithOptions,
                                    Selector::applicationOpenURLOptions,
                                    Selector::applicationContinueUserActivityRestorationHandler};
  bool answer = true;
  // What the delegate hands the restoration handler it is given.
  std::shared_ptr<const foundation::NSArray> restorableObjects;

  std::vector<std::string> calls;
  // Launch options and open-URL options share this list, in the order the calls came.
  std::vector<NSDictionaryRef> dictionaries;
  std::vector<std::shared_ptr<const NSUserActivity>> activities;
  // Not owned; the application from the latest call.
  UIApplication* application = nullptr;
};

}  // namespace uikit::test_support
