// How UIApplicationMain makes its application object the shared one for the time it runs.
#pragma once

#include <memory>

#include "ui_application_delegate.h"

namespace uikit {

// application becomes what UIApplication::sharedApplication() answers; null goes back to
// the process's plain application object. Main thread only.
void setSharedApplication(std::shared_ptr<UIApplication> application);

}  // namespace uikit
