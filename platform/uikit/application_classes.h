// The two objects UIApplicationMain makes by class name: the application object and the
// app's delegate. Naming a class that cannot serve is a fatal error of the app's set-up.
#pragma once

#include <memory>
#include <string>

#include "ui_application_delegate.h"

namespace uikit {

// A plain UIApplication when principalClassName is null; otherwise a new instance of
// that registered class, which must be a UIApplication.
std::shared_ptr<UIApplication> makeApplication(const std::string* principalClassName);

// A new instance of the registered class delegateClassName, which must implement
// UIApplicationDelegate.
std::shared_ptr<UIApplicationDelegate> makeApplicationDelegate(
    const std::string& delegateClassName);

}  // namespace uikit
