// Runs the JavaScript application registered under a module name in a root view. Each
// load tears down the running JavaScript context and builds a new one from a bundle,
// letting the module system attach its modules before the bundle runs. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dispatch/task_runner.h"
#include "foundation/ns_object.h"
#include "foundation/ns_url.h"
#include "runtime/javascript_instance.h"
#include "runtime/module_registry.h"
#include "runtime/runtime_root_view.h"

namespace runtime {

class ApplicationRunner : public std::enable_shared_from_this<ApplicationRunner> {
 public:
  // The root receives the launch options as its properties (see js_value_conversion.h),
  // with the initial properties' entries over them. Loads run in tasks on mainQueue, which
  // must outlive the runner.
  ApplicationRunner(dispatch::TaskRunner& mainQueue, std::shared_ptr<RuntimeRootView> rootView,
                    std::string moduleName,
                    const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
                    const std::shared_ptr<const foundation::NSDictionary>& launchOptions);
  // Out of line: the properties' JSON type is complete only there.
  ~ApplicationRunner();

  // Loads the bundle at location in a task on the main queue, so that whoever asked
  // (the launch, a reload command) finishes first. With no location the root view shows
  // the error and the app goes on; a location whose bundle cannot be read ends the
  // process (see abortOnUnloadableBundle), as does an uncaught JavaScript error.
  void scheduleLoad(foundation::NSURLRef location);

  const std::shared_ptr<RuntimeRootView>& rootView() const { return rootView_; }
  const std::shared_ptr<ModuleRegistry>& modules() const { return modules_; }

 private:
  void load(const foundation::NSURLRef& location);
  void tearDown();
  void attachModules();
  void show(const JSONValue& renderedTree);
  void showLoadError(const std::string& message);

  dispatch::TaskRunner& mainQueue_;
  std::shared_ptr<RuntimeRootView> rootView_;
  std::string moduleName_;
  std::unique_ptr<const JSONValue> props_;
  std::optional<std::string> initialURL_;
  std::shared_ptr<ModuleRegistry> modules_ = std::make_shared<ModuleRegistry>(mainQueue_);
  std::shared_ptr<JavaScriptInstance> instance_;
};

}  // namespace runtime
