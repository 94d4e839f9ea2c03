// The app's entry into the platform: makes the application object and its delegate,
// delivers the launch, and runs the main queue until the app is told to end. On Linux the
// driver is the system around the app, so UIKit's entry point lives here, above the
// runtime it reaches for a reload.
#pragma once

#include <string>

namespace driver {

// First takes the hold on the app's container; when another process holds it, this one is
// refused with an error line and exit status 1 (see container_hold.h). Call it before the
// process starts any thread: it leaves SIGTERM and SIGINT to a watch of its own (see
// dispatch/termination_signals.h).
//
// Makes the application object (a plain UIApplication when principalClassName is null)
// and one delegate of the registered class delegateClassName; a class that is missing or
// of the wrong kind is fatal (logged, then abort). Then runs the main queue on the calling
// thread, where every delegate call is delivered: first the finished launch with the
// launch options from argv (see argument_launch_options.h), then the URL the app was opened with,
// if any, and from then on the commands read from standard input (see
// application_commands.h). The end of standard input does not end the app; SIGTERM, SIGINT
// (sent to the process) and the "terminate" command do. Releases the delegate and the
// application, then returns 0. A signal the main queue does not take within a second ends
// the process at once, with exit status 0 too.
int UIApplicationMain(int argc, char** argv, const std::string* principalClassName,
                      const std::string& delegateClassName);

}  // namespace driver
