#include "driver/ui_application_main.h"

#include <unistd.h>

#include <chrono>
#include <memory>

#include "dispatch/main_queue.h"
#include "dispatch/termination_signals.h"
#include "driver/application_commands.h"
#include "driver/argument_launch_options.h"
#include "driver/command_channel.h"
#include "driver/container_hold.h"
#include "uikit/application_classes.h"
#include "uikit/launch_options.h"
#include "uikit/shared_application.h"

namespace driver {
namespace {

using uikit::NSDictionaryRef;
using uikit::Selector;
using uikit::UIApplication;

// How long a SIGTERM or SIGINT waits for the main queue before the process ends anyway.
constexpr std::chrono::milliseconds kTerminationGrace{1000};
// The status of an app told to end, whichever way it ends.
constexpr int kEndedStatus = 0;

// The launch, as the system delivers it: the finished launch, then the URL the app was
// opened with. The system only opens the URL when the launch answered yes.
void launch(UIApplication& application, const NSDictionaryRef& launchOptions) {
  const auto delegate = application.delegate();
  if (!delegate) return;
  const bool launched =
      !delegate->respondsToSelector(Selector::applicationDidFinishLaunchingWithOptions) ||
      delegate->applicationDidFinishLaunchingWithOptions(application, launchOptions);
  if (const auto url = uikit::launchURL(launchOptions); url && launched) {
    deliverOpenURL(application, url, std::make_shared<const foundation::NSDictionary>());
  }
}

}  // namespace

int UIApplicationMain(int argc, char** argv, const std::string* principalClassName,
                      const std::string& delegateClassName) {
  // Before anything of the app runs, so that a refused second instance touches nothing.
  const auto containerHold = holdAppContainerOrExit();
  auto& queue = dispatch::MainQueue::main();
  // Before the app starts any thread, so that every thread leaves the signals to the watch.
  // A main thread too busy to take one is cut short, with the status of the orderly end.
  const dispatch::TerminationSignals terminationSignals(
      queue, [&queue] { queue.stop(); }, kTerminationGrace, kEndedStatus);

  auto application = uikit::makeApplication(principalClassName);
  auto delegate = uikit::makeApplicationDelegate(delegateClassName);
  application->setDelegate(delegate);
  uikit::setSharedApplication(application);
  const NSDictionaryRef launchOptions = launchOptionsFromArguments(argc, argv);

  registerApplicationCommands(CommandChannel::shared(), application, [&queue] { queue.stop(); });

  // Weak: a task still pending when the loop stops must not keep the app alive.
  queue.async([&queue, weak = std::weak_ptr(application), launchOptions] {
    const auto app = weak.lock();
    if (!app) return;
    launch(*app, launchOptions);
    // Commands are read only once the app has launched. The end of input is no signal to
    // end: the app runs on until it is terminated.
    queue.onLines(
        STDIN_FILENO, [](std::string line) { CommandChannel::shared().dispatchLine(line); }, [] {});
  });
  queue.run();

  uikit::setSharedApplication(nullptr);
  application->setDelegate(nullptr);
  delegate.reset();
  application.reset();
  return kEndedStatus;
}

}  // namespace driver
