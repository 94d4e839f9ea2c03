// The system events a person or a test can send the running app through the command
// channel: opening a URL, continuing a user activity, reloading, terminating; and "help".
#pragma once

#include <functional>
#include <memory>

#include "driver/command_channel.h"
#include "uikit/ui_application_delegate.h"

namespace driver {

// Registers "open-url", "continue-activity", "reload", "terminate" and "help" on channel.
// The events go to the delegate of application while it exists; the delegate's answers
// are printed as lines such as "open-url handled: yes". "reload" asks the UI-runtime
// factory the delegate keeps (see runtime/ui_runtime_factory_owner.h) to load the bundle
// again. terminate is called for "terminate".
void registerApplicationCommands(CommandChannel& channel,
                                 std::weak_ptr<uikit::UIApplication> application,
                                 std::function<void()> terminate);

// Hands url to the application's delegate when it implements opening URLs, and prints
// its answer as "open-url handled: yes" or "... no".
void deliverOpenURL(uikit::UIApplication& application, const foundation::NSURLRef& url,
                    const uikit::NSDictionaryRef& options);

}  // namespace driver
