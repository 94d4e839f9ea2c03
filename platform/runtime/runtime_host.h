// The default mode's runtime host: it asks for the bundle location when it starts and
// again at every reload, and runs the bundle found there.
#pragma once

#include <functional>
#include <memory>

#include "foundation/ns_url.h"
#include "runtime/application_runner.h"

namespace runtime {

class RuntimeHost {
 public:
  using BundleLocationProvider = std::function<foundation::NSURLRef()>;

  RuntimeHost(BundleLocationProvider bundleLocationProvider,
              std::shared_ptr<ApplicationRunner> runner);

  // Asks for the location now and loads the bundle in a task on the main queue.
  void start();
  // Asks for the location again and loads the bundle into a new JavaScript context.
  void reload();

  // The location last answered; an absent answer keeps the one before.
  foundation::NSURLRef bundleLocation() const { return bundleLocation_; }
  const std::shared_ptr<ApplicationRunner>& runner() const { return runner_; }

 private:
  void refreshBundleLocation();

  BundleLocationProvider bundleLocationProvider_;
  std::shared_ptr<ApplicationRunner> runner_;
  foundation::NSURLRef bundleLocation_;
};

}  // namespace runtime
