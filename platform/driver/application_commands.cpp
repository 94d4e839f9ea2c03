/*
 * Registers the driver's text commands (open-url, continue-activity, reload, terminate, help) on a
 * CommandChannel. Each handler splits its argument text into words, builds the objects the
 * delegate expects (a URL, an NSUserActivity, a dictionary from key=value words), then locks the
 * weak application pointer and calls the delegate only when it responds to the selector. Results
 * and errors are printed through printCommandResult and printCommandError. Holding the application
 * weakly lets the commands outlive it and report that it is not running.
 */
#include "driver/application_commands.h"

#include <cstdint>
#include <string>
#include <vector>

#include "driver/command_output.h"
#include "driver/command_words.h"
#include "foundation/ns_log.h"
#include "runtime/ui_runtime_factory.h"
#include "runtime/ui_runtime_factory_owner.h"

namespace driver {
namespace {

using uikit::NSDictionaryRef;
using uikit::NSUserActivity;
using uikit::Selector;
using uikit::UIApplication;
using uikit::UIApplicationDelegate;

using Words = std::vector<std::string>;

constexpr const char* kOpenURLUsage =
    "open-url <url> [key=value ...] — asks the app to open url; the pairs become the options";
constexpr const char* kContinueActivityUsage =
    "continue-activity <activityType> [webpage-url] [key=value ...] — asks the app to "
    "continue a user activity; the pairs become its userInfo";
constexpr const char* kReloadUsage = "reload — loads the JavaScript bundle again";
constexpr const char* kTerminateUsage = "terminate — ends the app, as SIGTERM does";
constexpr const char* kHelpUsage = "help — lists the commands";

const char* yesNo(bool answer) { return answer ? "yes" : "no"; }

// The words from index first on as text entries; null when there are none. Prints an
// error and answers false when a word is not key=value.
bool parsePairs(const Words& words, std::size_t first, NSDictionaryRef& dictionary) {
  foundation::NSDictionary::Storage entries;
  for (std::size_t i = first; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    // equals == 0 rejects an empty key such as "=x"; an empty value such as "k=" is accepted as an
    // empty string.
    if (equals == std::string::npos || equals == 0) {
      printCommandError("expected key=value, got: " + words[i]);
      return false;
    }
    entries.insert_or_assign(
        words[i].substr(0, equals),
        std::make_shared<const foundation::NSString>(words[i].substr(equals + 1)));
  }
  // No pairs gives null rather than an empty dictionary, so the delegate sees no options at all.
  dictionary = entries.empty()
                   ? nullptr
                   : std::make_shared<const foundation::NSDictionary>(std::move(entries));
  return true;
}

// A URL rather than a key=value pair: "://" comes before any '='.
bool looksLikeURL(const std::string& word) {
  const auto separator = word.find("://");
  return separator != std::string::npos && word.find('=') > separator;
}

// The running application and its delegate, or an error printed and false.
bool runningApp(const std::weak_ptr<UIApplication>& weak, std::shared_ptr<UIApplication>& app,
                std::shared_ptr<UIApplicationDelegate>& delegate) {
  app = weak.lock();
  // A missing application and an application without a delegate both count as not running.
  delegate = app ? app->delegate() : nullptr;
  if (!delegate) printCommandError("the application is not running");
  return delegate != nullptr;
}

void openURLCommand(const std::weak_ptr<UIApplication>& weak, const std::string& arguments) {
  const Words words = splitWords(arguments);
  if (words.empty()) return printCommandError(std::string("usage: ") + kOpenURLUsage);
  auto url = foundation::NSURL::URLWithString(words[0]);
  if (!url) return printCommandError("not a valid URL: " + words[0]);
  NSDictionaryRef options;
  // Arguments are checked before the app is looked up, so a malformed command reports its syntax
  // error even when nothing runs.
  if (!parsePairs(words, 1, options)) return;
  std::shared_ptr<UIApplication> app;
  std::shared_ptr<UIApplicationDelegate> delegate;
  if (runningApp(weak, app, delegate)) deliverOpenURL(*app, url, options);
}

// The restoration handler the system gives with a user activity: it only reports what
// it was given, so a person or a test can see that it was called.
void logRestorableObjects(const std::shared_ptr<const foundation::NSArray>& objects) {
  if (objects) {
    foundation::NSLog("restoration handler called with %d objects",
                      static_cast<std::int64_t>(objects->count()));
  } else {
    foundation::NSLog("restoration handler called with no array");
  }
}

void continueActivityCommand(const std::weak_ptr<UIApplication>& weak,
                             const std::string& arguments) {
  const Words words = splitWords(arguments);
  if (words.empty()) return printCommandError(std::string("usage: ") + kContinueActivityUsage);
  auto activity = std::make_shared<NSUserActivity>(words[0]);
  std::size_t pairsFrom = 1;
  if (words.size() > 1 && looksLikeURL(words[1])) {
    auto url = foundation::NSURL::URLWithString(words[1]);
    if (!url) return printCommandError("not a valid URL: " + words[1]);
    activity->setWebpageURL(std::move(url));
    pairsFrom = 2;
  }
  NSDictionaryRef userInfo;
  if (!parsePairs(words, pairsFrom, userInfo)) return;
  activity->setUserInfo(std::move(userInfo));

  std::shared_ptr<UIApplication> app;
  std::shared_ptr<UIApplicationDelegate> delegate;
  if (!runningApp(weak, app, delegate)) return;
  // A delegate that lacks the selector is never called and counts as not handled.
  const bool handled =
      delegate->respondsToSelector(Selector::applicationContinueUserActivityRestorationHandler) &&
      delegate->applicationContinueUserActivityRestorationHandler(*app, std::move(activity),
                                                                  logRestorableObjects);
  printCommandResult(std::string("continue-activity handled: ") + yesNo(handled));
}

void reloadCommand(const std::weak_ptr<UIApplication>& weak) {
  std::shared_ptr<UIApplication> app;
  std::shared_ptr<UIApplicationDelegate> delegate;
  if (!runningApp(weak, app, delegate)) return;
  // Only a delegate that is also a UIRuntimeFactoryOwner can reload; any other delegate, a null
  // factory or a failed reload() all print the same error.
  const auto owner = std::dynamic_pointer_cast<runtime::UIRuntimeFactoryOwner>(delegate);
  const auto factory = owner ? owner->uiRuntimeFactory() : nullptr;
  if (!factory || !factory->reload()) printCommandError("the UI runtime is not running");
}

}  // namespace

void deliverOpenURL(UIApplication& application, const foundation::NSURLRef& url,
                    const NSDictionaryRef& options) {
  // A null delegate is reported as "no" rather than treated as an error.
  const auto delegate = application.delegate();
  const bool handled = delegate &&
                       delegate->respondsToSelector(Selector::applicationOpenURLOptions) &&
                       delegate->applicationOpenURLOptions(application, url, options);
  printCommandResult(std::string("open-url handled: ") + yesNo(handled));
}

void registerApplicationCommands(CommandChannel& channel, std::weak_ptr<UIApplication> application,
                                 std::function<void()> terminate) {
  // Each handler captures the weak pointer by value, so a registered command never keeps the
  // application alive.
  channel.registerCommand("open-url", kOpenURLUsage, [application](const std::string& arguments) {
    openURLCommand(application, arguments);
  });
  channel.registerCommand("continue-activity", kContinueActivityUsage,
                          [application](const std::string& arguments) {
                            continueActivityCommand(application, arguments);
                          });
  channel.registerCommand("reload", kReloadUsage,
                          [application](const std::string&) { reloadCommand(application); });
  channel.registerCommand("terminate", kTerminateUsage,
                          [terminate = std::move(terminate)](const std::string&) {
                            if (terminate) terminate();
                          });
  // channel is captured by reference, so it must outlive its own help command.
  channel.registerCommand("help", kHelpUsage, [&channel](const std::string&) {
    std::string text = channel.helpText();
    // Drops one trailing newline from the help text before printing it.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    printCommandResult(text);
  });
}

}  // namespace driver
