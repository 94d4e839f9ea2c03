#include "shared_application.h"
#include "ui_application_delegate.h"

namespace uikit {
namespace {

std::shared_ptr<UIApplication>& runningApplication() {
  static auto* application = new std::shared_ptr<UIApplication>();
  return *application;
}

}  // namespace

UIApplication& UIApplication::sharedApplication() {
  if (const auto& running = runningApplication()) return *running;
  // Code that runs outside UIApplicationMain (tools, tests) still gets an application.
  static auto* plain = new UIApplication();
  return *plain;
}

void setSharedApplication(std::shared_ptr<UIApplication> application) {
  runningApplication() = std::move(application);
}

}  // namespace uikit
