/*
 * Drives the JavaScript application in a root view: scheduleLoad queues load on the main queue;
 * load discards the previous instance and modules, then builds a JavaScriptInstance, lets the
 * bridge-attach observers add modules, evaluates the bundle and runs the named application. Each
 * rendered tree the instance reports goes through show into the root's content.
 */
#include "runtime/application_runner.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "dispatch/check.h"
#include "foundation/ns_log.h"
#include "runtime/bundle_source.h"
#include "runtime/duktape_context.h"
#include "runtime/element_views.h"
#include "runtime/js_value_conversion.h"
#include "uikit/launch_options.h"

namespace runtime {
namespace {

JSONValue rootProps(const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
                    const std::shared_ptr<const foundation::NSDictionary>& launchOptions) {
  // Launch options form the base object and each initial property overwrites the key of the same
  // name; e.g. options {a:1, b:2} with properties {b:3} give {a:1, b:3}.
  JSONValue props = launchOptions ? jsonFromObject(launchOptions) : JSONValue::object();
  if (initialProperties) {
    for (const auto& [key, value] : initialProperties->entries()) {
      props[key] = jsonFromObject(value);
    }
  }
  return props;
}

std::optional<std::string> initialURL(
    const std::shared_ptr<const foundation::NSDictionary>& launchOptions) {
  const auto url = uikit::launchURL(launchOptions);
  if (!url) return std::nullopt;
  return url->absoluteString();
}

}  // namespace

ApplicationRunner::ApplicationRunner(
    dispatch::TaskRunner& mainQueue, std::shared_ptr<RuntimeRootView> rootView,
    std::string moduleName,
    const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
    const std::shared_ptr<const foundation::NSDictionary>& launchOptions)
    : mainQueue_(mainQueue),
      rootView_(std::move(rootView)),
      moduleName_(std::move(moduleName)),
      props_(std::make_unique<const JSONValue>(rootProps(initialProperties, launchOptions))),
      initialURL_(initialURL(launchOptions)) {}

ApplicationRunner::~ApplicationRunner() = default;

void ApplicationRunner::scheduleLoad(foundation::NSURLRef location) {
  // The weak pointer makes the task a no-op if the runner is gone by the time it runs.
  mainQueue_.async([weak = weak_from_this(), location = std::move(location)] {
    if (auto self = weak.lock()) self->load(location);
  });
}

void ApplicationRunner::load(const foundation::NSURLRef& location) {
  // The JavaScript contexts, the modules' state and the views belong to the main thread.
  QS_CHECK(mainQueue_.isCurrent(), "a bundle is loaded off the main queue");
  // The old context is dropped before its modules are removed, and both happen even if this load
  // then fails.
  tearDown();
  if (!location) {
    showLoadError("Unable to load the JavaScript bundle: no bundle location");
    return;
  }
  auto source = readBundleSource(*location);
  if (auto* failure = std::get_if<BundleReadFailure>(&source)) {
    // abortOnUnloadableBundle ends the process, which is what lets the std::get below take the
    // file bytes without a check.
    abortOnUnloadableBundle(*location, *failure);
  }
  foundation::NSLog("Running \"%@\" from %@", moduleName_, location->absoluteString());

  instance_ = JavaScriptInstance::create(
      {mainQueue_, modules_, initialURL_, [weak = weak_from_this()](const JSONValue& renderedTree) {
         if (auto self = weak.lock()) self->show(renderedTree);
       }});
  // Modules are attached after the instance exists but before the bundle runs, so its top-level
  // code can reach them.
  attachModules();
  instance_->evaluateBundle(std::get<foundation::FileBytes>(source).view(), location->path());
  instance_->runApplication(moduleName_, *props_);
}

void ApplicationRunner::tearDown() {
  instance_.reset();
  modules_->removeAllModules();
}

void ApplicationRunner::attachModules() {
  for (const auto& observer : bridgeAttachObservers()) observer(*modules_);
}

void ApplicationRunner::show(const JSONValue& renderedTree) {
  auto views = viewsForRenderedTree(renderedTree);
  if (auto* error = std::get_if<RenderedTreeError>(&views)) {
    abortOnUnhandledJavaScriptError("Invalid rendered tree: " + error->reason);
  }
  rootView_->setContent(std::move(std::get<0>(views)));
  printViewTree(moduleName_ + " rendered", *rootView_);
}

void ApplicationRunner::showLoadError(const std::string& message) {
  foundation::NSLog("%@", message);
  rootView_->showError(message);
  printViewTree(moduleName_ + " failed to load", *rootView_);
}

}  // namespace runtime
