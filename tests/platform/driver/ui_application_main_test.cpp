// UIApplicationMain runs the process's main queue until the app is told to end, so each
// run happens in a child process of its own (a death test that expects a clean exit).
#include "driver/ui_application_main.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dispatch/main_queue.h"
#include "foundation/container_lock.h"
#include "foundation/ns_class.h"
#include "foundation/ns_log.h"
#include "support/app_process.h"
#include "uikit/ui_application_delegate.h"

namespace driver {
namespace {

using uikit::NSDictionaryRef;
using uikit::NSUserActivity;
using uikit::Selector;
using uikit::UIApplication;
using uikit::UIApplicationDelegate;
using uikit::UIRestorationHandler;

// Set in the child before UIApplicationMain makes the delegate: a signal the delegate
// raises a little after its launch, or 0 for none.
int signalAfterLaunch = 0;

// Says in the log what reaches it, so the parent can read the order of events.
class LoggingAppDelegate : public foundation::NSObject, public UIApplicationDelegate {
 public:
  ~LoggingAppDelegate() override { foundation::NSLog("delegate released"); }

  bool respondsToSelector(Selector selector) const override {
    return selector == Selector::applicationDidFinishLaunchingWithOptions ||
           selector == Selector::applicationOpenURLOptions ||
           selector == Selector::applicationContinueUserActivityRestorationHandler;
  }
  bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                NSDictionaryRef launchOptions) override {
    foundation::NSLog("launched with %@ options, shared application: %@",
                      std::string(launchOptions ? "some" : "no"),
                      std::string(&UIApplication::sharedApplication() == &application &&
                                          application.delegate().get() == this
                                      ? "yes"
                                      : "no"));
    if (const int signum = signalAfterLaunch) {
      dispatch::MainQueue::main().after(std::chrono::milliseconds(50), [signum] {
        foundation::NSLog("still running");
        ::kill(::getpid(), signum);
      });
    }
    return true;
  }
  bool applicationOpenURLOptions(UIApplication&, foundation::NSURLRef url,
                                 NSDictionaryRef options) override {
    foundation::NSLog("opening %@ with %d options", url->absoluteString(),
                      static_cast<std::int64_t>(options ? options->count() : -1));
    return true;
  }
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication&, std::shared_ptr<const NSUserActivity> activity,
      UIRestorationHandler handler) override {
    foundation::NSLog("continuing %@", activity->activityType());
    handler(nullptr);
    return false;
  }
};

NS_REGISTER_CLASS(driver::LoggingAppDelegate, "MainTestDelegate")

// A container of the child's own, named by CFFIXED_USER_HOME; removed when the child exits.
std::filesystem::path useChildContainer(const std::string& name) {
  static const quillstep::testing::TemporaryFolder root;
  const auto container = root.path() / name;
  std::filesystem::create_directories(container);
  ::setenv("CFFIXED_USER_HOME", container.c_str(), 1);
  return container;
}

// Runs UIApplicationMain in the child on the container of that name, with input as its
// standard input (and its standard output joined to standard error, where the parent reads
// it), then exits with its result.
[[noreturn]] void runApp(std::vector<std::string> arguments, const std::string& input,
                         const std::string& containerName = "container") {
  useChildContainer(containerName);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  if (::write(fds[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    std::abort();
  }
  ::close(fds[1]);
  ::dup2(fds[0], STDIN_FILENO);
  ::close(fds[0]);
  ::dup2(STDERR_FILENO, STDOUT_FILENO);

  arguments.insert(arguments.begin(), "Quillstep");
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int status = UIApplicationMain(static_cast<int>(arguments.size()), argv.data(), nullptr,
                                       "MainTestDelegate");
  foundation::NSLog("UIApplicationMain returned %d", static_cast<std::int64_t>(status));
  std::exit(status);
}

class UIApplicationMainTest : public ::testing::Test {
 protected:
  // The child runs this test alone in a fresh process, not a fork of a busy one.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(UIApplicationMainTest, DeliversTheLaunchThenTheLaunchURLThenCommandsUntilTerminate) {
  EXPECT_EXIT(runApp({"--open-url", "quillstep:///launch"},
                     "open-url quillstep:///typed a=1 b=2\n"
                     "continue-activity com.example.route\n"
                     "bogus\n"
                     "terminate\n"
                     "open-url quillstep:///after-terminate\n"),
              ::testing::ExitedWithCode(0),
              "launched with some options, shared application: yes.*"
              "opening quillstep:///launch with 0 options.*"
              "open-url handled: yes.*"
              "opening quillstep:///typed with 2 options.*"
              "open-url handled: yes.*"
              "continuing com.example.route.*"
              "restoration handler called with no array.*"
              "continue-activity handled: no.*"
              "error: unknown command \"bogus\".*"
              "delegate released.*"
              "UIApplicationMain returned 0");
}

TEST_F(UIApplicationMainTest, ABadLaunchURLIsReportedAndTheLaunchGoesOn) {
  EXPECT_EXIT(runApp({"--open-url", "no url"}, "terminate\n"), ::testing::ExitedWithCode(0),
              "error: not a valid URL: no url.*"
              "launched with no options.*"
              "UIApplicationMain returned 0");
}

TEST_F(UIApplicationMainTest, TheEndOfInputDoesNotEndTheAppButSignalsDo) {
  for (const int signum : {SIGTERM, SIGINT}) {
    signalAfterLaunch = signum;
    EXPECT_EXIT(runApp({}, ""), ::testing::ExitedWithCode(0),
                "launched with no options.*"
                "still running.*"
                "delegate released.*"
                "UIApplicationMain returned 0")
        << strsignal(signum);
  }
}

// The error line is one line however the container is named.
TEST_F(UIApplicationMainTest, AContainerThatAnotherProcessHoldsRefusesTheStart) {
  EXPECT_EXIT(
      {
        const foundation::ContainerLock other(useChildContainer("held\ncontainer"));
        runApp({}, "terminate\n", "held\ncontainer");
      },
      ::testing::ExitedWithCode(1),
      "error: another instance of driver_tests is running on /[^\n]*/held\\\\ncontainer\n");
}

}  // namespace
}  // namespace driver
