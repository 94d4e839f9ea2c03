// The system events a person or a test can send the running app through the command
// channel: opening a URL, continuing a user activity, terminating; and "help".
#pragma once

#include <functional>
#include <memory>

#include "command_channel.h"
#include "ui_application_delegate.h"

namespace uikit {

// Registers "open-url", "continue-activity", "terminate" and "help" on channel. The
// events go to the delegate of application while it exists; terminate is called for
// "terminate". The delegate's answers are printed as lines such as "open-url handled: yes".
void registerApplicationCommands(CommandChannel& channel, std::weak_ptr<UIApplication> application,
                                 std::function<void()> terminate);

// Hands url to the application's delegate when it implements opening URLs, and prints
// its answer as "open-url handled: yes" or "... no".
void deliverOpenURL(UIApplication& application, const foundation::NSURLRef& url,
                    const NSDictionaryRef& options);

}  // namespace uikit
