// The process entry: hands the process to the application loop, naming the app's
// delegate class by the name it is registered under.
#include "app/app_delegate.h"
#include "driver/ui_application_main.h"
#include "foundation/ns_class.h"

int main(int argc, char* argv[]) {
  const std::string delegateClassName = foundation::NSStringFromClass<quillstep::AppDelegate>();
  driver::UIApplicationMain(argc, argv, nullptr, delegateClassName);
  return 0;
}
