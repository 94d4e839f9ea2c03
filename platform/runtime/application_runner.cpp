#include "runtime/application_runner.h"

#include <variant>

#include "dispatch/main_queue.h"
#include "foundation/ns_log.h"
#include "runtime/bundle_source.h"
#include "runtime/duktape_context.h"
#include "runtime/element_views.h"
#include "runtime/js_value_conversion.h"
#include "uikit/ui_application_delegate.h"

namespace runtime {
namespace {

JSONValue rootProps(const std::shared_ptr<const foundation::NSDictionary>& initialProperties,
                    const std::shared_ptr<const foundation::NSDictionary>& launchOptions) {
  JSONValue props = launchOptions ? jsonFromObject(launchOptions) : JSONValue::object();
  if (initialProperties) {
    for (const auto& [key, value] : initialProperties->entries()) {
      props[key] = jsonFromObject(value);
    }
  }
  return props;
}

std::optional<std::string> launchURL(
    const std::shared_ptr<const foundation::NSDictionary>& launchOptions) {
  if (!launchOptions) return std::nullopt;
  auto url = foundation::as<foundation::NSURL>(
      launchOptions->objectForKey(uikit::UIApplicationLaunchOptionsURLKey));
  if (!url) return std::nullopt;
  return url->absoluteString();
}

}  // namespace

ApplicationRunner::ApplicationRunner(
    std::shared_ptr<RuntimeRootView> rootView, std::string moduleName,
    std::shared_ptr<const foundation::NSDictionary> initialProperties,
    std::shared_ptr<const foundation::NSDictionary> launchOptions)
    : rootView_(std::move(rootView)),
      moduleName_(std::move(moduleName)),
      props_(rootProps(initialProperties, launchOptions)),
      initialURL_(launchURL(launchOptions)) {}

void ApplicationRunner::scheduleLoad(foundation::NSURLRef location) {
  dispatch::MainQueue::main().async([weak = weak_from_this(), location = std::move(location)] {
    if (auto self = weak.lock()) self->load(location);
  });
}

void ApplicationRunner::load(const foundation::NSURLRef& location) {
  tearDown();
  if (!location) {
    showLoadError("Unable to load the JavaScript bundle: no bundle location");
    return;
  }
  auto source = readBundleSource(*location);
  if (auto* failure = std::get_if<BundleReadFailure>(&source)) {
    abortOnUnloadableBundle(*location, *failure);
  }
  foundation::NSLog("Running \"%@\" from %@", moduleName_, location->absoluteString());

  instance_ = JavaScriptInstance::create(
      {modules_, initialURL_, [weak = weak_from_this()](const JSONValue& renderedTree) {
         if (auto self = weak.lock()) self->show(renderedTree);
       }});
  attachModules();
  instance_->evaluateBundle(std::get<std::string>(source), location->path());
  instance_->runApplication(moduleName_, props_);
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
