// The launch options the system hands the app delegate, made from the command line: the
// app is opened with a URL when it is started with "--open-url <url>".
#pragma once

#include "uikit/ui_application_delegate.h"

namespace driver {

// Null unless argv holds "--open-url <url>" with a URL that parses; then
// {UIApplicationLaunchOptionsURLKey: that NSURL}; of several, the last that parses. A URL
// that does not parse, or a missing one, is reported as one line on standard error and
// left out, and the launch goes on without it.
uikit::NSDictionaryRef launchOptionsFromArguments(int argc, char** argv);

}  // namespace driver
