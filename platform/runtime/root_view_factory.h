// Makes the UI runtime's root views and the runtime behind each: a runtime host in the
// default mode, a bridge in bridge mode. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "runtime/bridge.h"
#include "runtime/runtime_host.h"
#include "runtime/runtime_mode.h"
#include "runtime/runtime_root_view.h"

namespace runtime {

class RootViewFactory {
 public:
  using BundleLocationProvider = std::function<foundation::NSURLRef()>;
  using LoadSourceCallback = Bridge::LoadSourceCallback;

  RootViewFactory(BundleLocationProvider bundleLocationProvider, LoadSourceCallback loadSource,
                  RuntimeMode mode);

  // Delegate handlers would be asked first; this platform has none, so this is the
  // provider's answer.
  foundation::NSURLRef bundleLocation() const;

  // A root view for the module with a runtime of its own, started: the bundle location
  // is asked for now, the bundle runs in a task on the main queue.
  std::shared_ptr<RuntimeRootView> viewWithModuleName(
      const std::string& moduleName,
      std::shared_ptr<const foundation::NSDictionary> initialProperties,
      std::shared_ptr<const foundation::NSDictionary> launchOptions);

  RuntimeMode mode() const { return mode_; }
  // The runtime of the most recent root view, of the mode's kind (else null).
  std::shared_ptr<RuntimeHost> runtimeHost() const;
  std::shared_ptr<Bridge> bridge() const;

 private:
  BundleLocationProvider bundleLocationProvider_;
  LoadSourceCallback loadSource_;
  RuntimeMode mode_;
  std::vector<std::shared_ptr<RuntimeHost>> hosts_;
  std::vector<std::shared_ptr<Bridge>> bridges_;
};

}  // namespace runtime
