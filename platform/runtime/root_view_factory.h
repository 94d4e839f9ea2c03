// Makes the UI runtime's root views and the runtime behind each: a runtime host in the
// default mode, a bridge in bridge mode. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/task_runner.h"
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

  // The runtimes load their bundles in tasks on mainQueue, which must outlive the factory.
  RootViewFactory(BundleLocationProvider bundleLocationProvider, LoadSourceCallback loadSource,
                  RuntimeMode mode, dispatch::TaskRunner& mainQueue);

  // Delegate handlers would be asked first; this platform has none, so this is the
  // provider's answer.
  foundation::NSURLRef bundleLocation() const;

  // A root view for the module with a runtime of its own, started: the bundle location
  // is asked for now, the bundle runs in a task on the main queue.
  std::shared_ptr<RuntimeRootView> viewWithModuleName(
      const std::string& moduleName,
      const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
      const std::shared_ptr<const foundation::NSDictionary>& launchOptions);

  // Reloads the runtime of the most recent root view as its mode does (see
  // RuntimeHost::reload and Bridge::reload). False when there is none yet.
  bool reload();

  RuntimeMode mode() const { return mode_; }
  // The runtime of the most recent root view, of the mode's kind (else null). The host
  // lives as long as the factory.
  RuntimeHost* runtimeHost() const;
  std::shared_ptr<Bridge> bridge() const;

 private:
  BundleLocationProvider bundleLocationProvider_;
  LoadSourceCallback loadSource_;
  RuntimeMode mode_;
  dispatch::TaskRunner& mainQueue_;
  // The factory owns its runtimes, which end with it.
  std::vector<std::unique_ptr<RuntimeHost>> hosts_;
  std::vector<std::shared_ptr<Bridge>> bridges_;
};

}  // namespace runtime
