/*
 * Creates the application object and the app delegate from registered class names. A logged fatal
 * error and an abort follow when a name is unknown or its class has the wrong type.
 */
#include "application_classes.h"

#include <cstdlib>

#include "foundation/ns_class.h"
#include "foundation/ns_log.h"

namespace uikit {
namespace {

// An instance of the class registered under name, as T; fatal when there is none.
template <typename T>
std::shared_ptr<T> makeInstance(const std::string& name, const char* role, const char* kind) {
  const auto cls = foundation::NSClassFromString(name);
  if (!cls) {
    foundation::NSLog("Fatal error: no class named \"%@\" is registered for the %@", name,
                      std::string(role));
    std::abort();
  }
  // A class without a create function and one whose instance is not a T both give null here, so
  // both get the same fatal message.
  auto instance = std::dynamic_pointer_cast<T>(cls->create ? cls->create() : nullptr);
  if (!instance) {
    foundation::NSLog("Fatal error: the %@ class \"%@\" is not a %@", std::string(role), name,
                      std::string(kind));
    std::abort();
  }
  return instance;
}

}  // namespace

std::shared_ptr<UIApplication> makeApplication(const std::string* principalClassName) {
  // With no principal class name, no lookup happens and a plain UIApplication is returned.
  if (!principalClassName) return std::make_shared<UIApplication>();
  return makeInstance<UIApplication>(*principalClassName, "application", "UIApplication");
}

std::shared_ptr<UIApplicationDelegate> makeApplicationDelegate(
    const std::string& delegateClassName) {
  return makeInstance<UIApplicationDelegate>(delegateClassName, "application delegate",
                                             "UIApplicationDelegate");
}

}  // namespace uikit
