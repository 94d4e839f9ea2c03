// Bridge mode's runtime: the bridge asks for the bundle location once, when it is set
// up, and keeps it as its own. Each time it loads its JavaScript (at start and at every
// reload) it asks the load-source callback where to load from, passing itself.
#pragma once

#include <functional>
#include <memory>

#include "foundation/ns_url.h"
#include "runtime/application_runner.h"
#include "runtime/runtime_factory_delegate_base.h"

namespace runtime {

class Bridge : public RuntimeInstance, public std::enable_shared_from_this<Bridge> {
 public:
  using BundleLocationProvider = std::function<foundation::NSURLRef()>;
  using LoadSourceCallback =
      std::function<foundation::NSURLRef(const std::shared_ptr<const RuntimeInstance>& instance)>;

  Bridge(BundleLocationProvider bundleLocationProvider, LoadSourceCallback loadSource,
         std::shared_ptr<ApplicationRunner> runner);

  // Sets the bridge up (asks for its bundle location), asks for the source and loads
  // it in a task on the main queue.
  void start();
  // Asks for the source again and loads it into a new JavaScript context.
  void reload();

  const std::shared_ptr<ApplicationRunner>& runner() const { return runner_; }

 private:
  void loadJavaScript();

  BundleLocationProvider bundleLocationProvider_;
  LoadSourceCallback loadSource_;
  std::shared_ptr<ApplicationRunner> runner_;
};

}  // namespace runtime
