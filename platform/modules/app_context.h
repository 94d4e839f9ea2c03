// The app context: what the modules of one running UI runtime share. It holds the
// app's entitlements, the native-module host the modules are registered with (which
// owns the context), and the live module instances.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "modules/code_sign_entitlements.h"
#include "modules/module.h"
#include "runtime/native_modules.h"

namespace modules {

class AppContext final : public runtime::SharedModuleState {
 public:
  // A new context, counted among the live ones while anything holds it.
  static std::shared_ptr<AppContext> create(CodeSignEntitlements entitlements,
                                            runtime::NativeModuleHost* host);

  const CodeSignEntitlements& codeSignEntitlements() const { return entitlements_; }
  // The host the context's modules are registered with; it owns the context (see
  // module_registration.h).
  runtime::NativeModuleHost* host() const { return host_; }

  void addModule(std::shared_ptr<Module> module);
  std::vector<std::shared_ptr<Module>> modules() const;

  // Every context still held by someone, oldest first.
  static std::vector<std::shared_ptr<AppContext>> liveContexts();

  // Sends a module event through the host of every live context, for process-wide
  // happenings (an opened URL, a push token) that every running runtime should hear.
  static void sendEventToLiveContexts(const std::string& moduleName, const std::string& eventName,
                                      const runtime::JSONValue& body);

 private:
  AppContext(CodeSignEntitlements entitlements, runtime::NativeModuleHost* host)
      : entitlements_(std::move(entitlements)), host_(host) {}

  const CodeSignEntitlements entitlements_;
  runtime::NativeModuleHost* const host_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Module>> modules_;
};

}  // namespace modules
