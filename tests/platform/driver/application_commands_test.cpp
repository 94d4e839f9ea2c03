/*
 * Tests the commands registerApplicationCommands adds to a CommandChannel. open-url and
 * continue-activity turn a line into a delegate call on the UIApplication, reload asks the
 * UI-runtime factory that the delegate keeps, terminate calls the given callback, and help lists
 * the usages. The fixture's send() feeds one line and captures both streams: answers go to stdout
 * and errors, each one line, go to stderr. The RecordingAppDelegate records each call, its
 * arguments and the answer it was told to give, and the tests check these.
 */
#include "driver/application_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/runtime_factory_delegate_base.h"
#include "runtime/ui_runtime_factory.h"
#include "runtime/ui_runtime_factory_owner.h"
#include "support/manual_task_runner.h"
#include "support/recording_app_delegate.h"

namespace driver {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using uikit::NSDictionaryRef;
using uikit::NSUserActivityTypeBrowsingWeb;
using uikit::UIApplication;
using uikit::test_support::RecordingAppDelegate;

// The three outputs of one command line.
struct Outcome {
  // Whether the channel knew the command; it is true even when the command reported an error.
  bool ran;
  std::string out;
  std::string err;
};

class ApplicationCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application->setDelegate(delegate);
    // terminate calls this callback, which only counts calls.
    registerApplicationCommands(channel, application, [this] { ++terminations; });
  }

  Outcome send(const std::string& line) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const bool ran = channel.dispatchLine(line);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {ran, std::move(out), ::testing::internal::GetCapturedStderr()};
  }

  // "(none)" tells a missing or non-text value apart from an empty string.
  std::string text(const NSDictionaryRef& dictionary, const std::string& key) {
    const auto value = foundation::as<foundation::NSString>(dictionary->objectForKey(key));
    return value ? value->UTF8String() : "(none)";
  }

  CommandChannel channel;
  std::shared_ptr<UIApplication> application = std::make_shared<UIApplication>();
  std::shared_ptr<RecordingAppDelegate> delegate = std::make_shared<RecordingAppDelegate>();
  int terminations = 0;
};

TEST_F(ApplicationCommandsTest, OpenURLHandsTheURLAndOptionsToTheDelegate) {
  auto outcome = send("open-url quillstep:///settings?tab=1");
  EXPECT_EQ(outcome.out, "open-url handled: yes\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_THAT(delegate->calls, ElementsAre("open-url quillstep:///settings?tab=1"));
  EXPECT_EQ(delegate->application, application.get());
  // With no key=value pairs the delegate gets a null options dictionary, not an empty one.
  EXPECT_EQ(delegate->dictionaries.at(0), nullptr);  // no pairs, no dictionary

  delegate->answer = false;
  // Each pair splits at its first "=": "empty=" gives an empty value and "x=1=2" gives key x with
  // value "1=2", three pairs in all.
  outcome = send("open-url quillstep:///a source=mail empty= x=1=2");
  EXPECT_EQ(outcome.out, "open-url handled: no\n");
  const auto& options = delegate->dictionaries.at(1);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->count(), 3u);
  EXPECT_EQ(text(options, "source"), "mail");
  EXPECT_EQ(text(options, "empty"), "");
  EXPECT_EQ(text(options, "x"), "1=2");
}

TEST_F(ApplicationCommandsTest, ContinueActivityBuildsTheActivity) {
  // The word after the activity type is taken as the web page URL; the pair after it goes into
  // userInfo.
  auto outcome = send(
      "continue-activity NSUserActivityTypeBrowsingWeb https://example.com/a?b=c "
      "href=/settings");
  EXPECT_EQ(outcome.out, "continue-activity handled: yes\n");
  const auto& activity = delegate->activities.at(0);
  EXPECT_EQ(activity->activityType(), NSUserActivityTypeBrowsingWeb);
  ASSERT_NE(activity->webpageURL(), nullptr);
  EXPECT_EQ(activity->webpageURL()->absoluteString(), "https://example.com/a?b=c");
  EXPECT_EQ(text(activity->userInfo(), "href"), "/settings");

  // Without a web page URL or pairs; a pair whose value holds "://" is still a pair.
  send("continue-activity com.example.route");
  EXPECT_EQ(delegate->activities.at(1)->webpageURL(), nullptr);
  EXPECT_EQ(delegate->activities.at(1)->userInfo(), nullptr);
  send("continue-activity com.example.route next=https://example.com");
  EXPECT_EQ(delegate->activities.at(2)->webpageURL(), nullptr);
  EXPECT_EQ(text(delegate->activities.at(2)->userInfo(), "next"), "https://example.com");
}

TEST_F(ApplicationCommandsTest, TheRestorationHandlerLogsWhatItIsGiven) {
  auto outcome = send("continue-activity type");
  // With no restorable objects set, the handler is called with no array; the log line ends with
  // this text after a bracketed prefix.
  EXPECT_THAT(outcome.err, EndsWith("] restoration handler called with no array\n"));

  delegate->restorableObjects = std::make_shared<const foundation::NSArray>(
      std::vector<foundation::id>{std::make_shared<const foundation::NSString>("a"),
                                  std::make_shared<const foundation::NSString>("b")});
  outcome = send("continue-activity type");
  EXPECT_THAT(outcome.err, EndsWith("] restoration handler called with 2 objects\n"));
}

TEST_F(ApplicationCommandsTest, BadArgumentsAreReportedAndReachNoDelegate) {
  struct Case {
    std::string line, error;
  };
  const Case cases[] = {
      {"open-url", "error: usage: open-url <url> [key=value ...]"},
      {"open-url not a url", "error: not a valid URL: not\n"},
      {"open-url quillstep:///a novalue", "error: expected key=value, got: novalue\n"},
      {"open-url quillstep:///a =v", "error: expected key=value, got: =v\n"},
      {"continue-activity", "error: usage: continue-activity <activityType>"},
      {"continue-activity t https://exa mple", "error: expected key=value, got: mple\n"},
      {"continue-activity t http://[bad", "error: not a valid URL: http://[bad\n"},
  };
  for (const auto& c : cases) {
    const auto outcome = send(c.line);
    EXPECT_TRUE(outcome.ran) << c.line;
    EXPECT_EQ(outcome.out, "") << c.line;
    // StartsWith, because the usage errors go on past the text given here on the same line.
    EXPECT_THAT(outcome.err, ::testing::StartsWith(c.error)) << c.line;
    // Every error is exactly one line.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << c.line;
  }
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(ApplicationCommandsTest, ADelegateThatDoesNotImplementTheCallAnswersNo) {
  // With implemented emptied, both commands answer no and the delegate records no call.
  delegate->implemented.clear();
  EXPECT_EQ(send("open-url quillstep:///a").out, "open-url handled: no\n");
  EXPECT_EQ(send("continue-activity type").out, "continue-activity handled: no\n");
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(ApplicationCommandsTest, EventsAfterTheAppHasGoneAreErrors) {
  // Only the test held the application, so the commands must not keep it alive and report it as
  // gone.
  application.reset();
  const auto outcome = send("open-url quillstep:///a");
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "error: the application is not running\n");
  EXPECT_TRUE(delegate->calls.empty());
}

// A UI-runtime factory that counts the reloads asked of it.
class CountingFactory : public runtime::UIRuntimeFactory {
 public:
  CountingFactory(const std::shared_ptr<foundation::NSObject>& delegate,
                  dispatch::TaskRunner& mainQueue)
      : UIRuntimeFactory(delegate, runtime::RuntimeMode::Default, mainQueue) {}
  // Counts each call; hasRuntime lets the test choose what reload reports.
  bool reload() override {
    ++reloads;
    return hasRuntime;
  }
  bool hasRuntime = true;
  int reloads = 0;
};

// An app delegate that keeps a UI-runtime factory, as the app's does.
class FactoryOwningDelegate : public RecordingAppDelegate, public runtime::UIRuntimeFactoryOwner {
 public:
  // The factory the reload command finds through the delegate; null until the test sets it.
  std::shared_ptr<runtime::UIRuntimeFactory> uiRuntimeFactory() const override { return factory; }
  std::shared_ptr<runtime::UIRuntimeFactory> factory;
};

TEST_F(ApplicationCommandsTest, ReloadAsksTheFactoryTheDelegateKeeps) {
  quillstep::testing::ManualTaskRunner mainQueue;
  const auto runtimeDelegate = std::make_shared<runtime::RuntimeFactoryDelegateBase>();
  const auto factory = std::make_shared<CountingFactory>(runtimeDelegate, mainQueue);
  const auto owner = std::make_shared<FactoryOwningDelegate>();
  application->setDelegate(owner);
  const char* const notRunning = "error: the UI runtime is not running\n";

  // Without a factory, reload gives the same error as a factory with no runtime.
  EXPECT_EQ(send("reload").err, notRunning);  // no factory yet
  owner->factory = factory;
  auto outcome = send("reload");
  // A successful reload prints nothing on either stream.
  EXPECT_EQ(outcome.out + outcome.err, "");
  EXPECT_EQ(factory->reloads, 1);
  factory->hasRuntime = false;
  // A reload that returns false is reported as not running, yet the factory was still asked, so
  // the count is now 2.
  EXPECT_EQ(send("reload").err, notRunning);
  EXPECT_EQ(factory->reloads, 2);

  application->setDelegate(delegate);  // a delegate that keeps no factory
  EXPECT_EQ(send("reload").err, notRunning);
  application.reset();
  EXPECT_EQ(send("reload").err, "error: the application is not running\n");
  // The last two commands fail before they reach a factory, so the count stays at 2.
  EXPECT_EQ(factory->reloads, 2);
}

TEST_F(ApplicationCommandsTest, TerminateAndHelp) {
  // terminate is a known command and calls the callback once.
  EXPECT_TRUE(send("terminate").ran);
  EXPECT_EQ(terminations, 1);

  const auto help = send("help").out;
  EXPECT_THAT(help, ::testing::StartsWith("continue-activity <activityType> [webpage-url]"));
  for (const char* usage : {"\nhelp — lists the commands\n", "\nopen-url <url> [key=value ...]",
                            "\nreload — loads the JavaScript bundle again\n",
                            "\nterminate — ends the app, as SIGTERM does\n"}) {
    EXPECT_THAT(help, HasSubstr(usage));
  }
  // Five commands with one usage line each give five line breaks; the list starts with
  // continue-activity and the others follow in alphabetical order.
  EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 5);
}

}  // namespace
}  // namespace driver
