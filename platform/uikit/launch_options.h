// What the launch options the system hands the app delegate say.
#pragma once

#include "ui_application_delegate.h"

namespace uikit {

// The URL the app was opened with, from launch options; null when there is none.
foundation::NSURLRef launchURL(const NSDictionaryRef& launchOptions);

}  // namespace uikit
