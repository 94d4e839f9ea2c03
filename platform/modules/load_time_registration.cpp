// The module system's work while the program loads, after the classes have registered
// and before main: the subscribers and delegate handlers are registered once, and the
// modules are installed into every native-module bridge that attaches later. Nothing
// calls this file by name; the app links the library whole so that it runs.
#include "foundation/ns_class.h"
#include "modules/module_registration.h"
#include "modules/modules_provider_lookup.h"
#include "modules/subscriber_registration.h"
#include "runtime/native_modules.h"
#include "uikit/app_delegate_subscriber.h"

namespace modules {
namespace {

NS_AFTER_CLASSES_LOADED void registerWhileLoading() {
  registerSubscribersAndHandlers(*modulesProvider(), uikit::SubscriberRegistry::shared());
  runtime::addBridgeAttachObserver([](runtime::NativeModuleHost& host) { registerModules(host); });
}

}  // namespace
}  // namespace modules
