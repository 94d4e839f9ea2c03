/*
 * Launches the host: the platform creates the runtime delegate, the factory built around it, the
 * dependency provider, the window and the analytics setup. The delegate and factory are stored
 * here and the window is set before the runtime starts the module "main" in it. The base then
 * handles the launch. Opened URLs go to the subscribers first and fall back to the platform's link
 * handling. User activities go to both, with the restoration handler converted between the system
 * and host forms.
 */
#include "app/app_delegate.h"

#include "foundation/ns_class.h"
#include "modules/restoration_handler.h"

namespace quillstep {
namespace {

constexpr const char* kModuleName = "main";

// The factory gets its own dictionary with the very same entries; absent stays absent.
uikit::NSDictionaryRef preparedLaunchOptions(const uikit::NSDictionaryRef& launchOptions) {
  // A launch without options passes null on; only a present dictionary is rebuilt from its
  // entries.
  if (!launchOptions) return nullptr;
  return std::make_shared<foundation::NSDictionary>(launchOptions->entries());
}

}  // namespace

AppDelegate::AppDelegate() : AppDelegate(systemAppDelegatePlatform()) {}

AppDelegate::AppDelegate(std::shared_ptr<AppDelegatePlatform> platform)
    : platform_(std::move(platform)) {}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(uikit::UIApplication& application,
                                                           uikit::NSDictionaryRef launchOptions) {
  // The factory is built around the delegate, and the delegate's dependency provider is set before
  // the factory starts below.
  auto delegate = platform_->createRuntimeDelegate();
  auto factory = platform_->createRuntimeFactory(delegate);
  delegate->setDependencyProvider(platform_->createDependencyProvider());
  // The factory holds the delegate only weakly, so this field is what keeps the delegate alive.
  setRuntimeDelegate(delegate);
  setRuntimeFactory(factory);
  setUIRuntimeFactory(factory);

  // Must precede the start below, which reads the window back through window().
  setWindow(platform_->createWindow(platform_->mainScreenBounds()));
  platform_->configureAnalytics();

  factory->startWithModuleName(kModuleName, window(), preparedLaunchOptions(launchOptions));
  return modules::AppDelegateBase::applicationDidFinishLaunchingWithOptions(application,
                                                                            launchOptions);
}

bool AppDelegate::applicationOpenURLOptions(uikit::UIApplication& application,
                                            foundation::NSURLRef url,
                                            uikit::NSDictionaryRef options) {
  // In the host form, absent options become empty, so the link handling never sees null.
  return openURLInHostForm(application, std::move(url), hostOpenURLOptions(std::move(options)));
}

bool AppDelegate::openURLInHostForm(uikit::UIApplication& application, foundation::NSURLRef url,
                                    uikit::NSDictionaryRef options) {
  if (dispatchOpenURL(application, url, options)) return true;
  return platform_->linkingOpenURLOptions(application, url, options);
}

bool AppDelegate::applicationContinueUserActivityRestorationHandler(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
    uikit::UIRestorationHandler restorationHandler) {
  return continueUserActivityInHostForm(
      application, std::move(userActivity),
      modules::hostRestorationHandler(std::move(restorationHandler)));
}

bool AppDelegate::continueUserActivityInHostForm(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> userActivity,
    modules::RestorationHandler restorationHandler) {
  // Both results are computed before combining: writing the two calls inside one || would skip the
  // subscribers whenever the link handling said yes.
  const bool linked = platform_->linkingContinueUserActivityRestorationHandler(
      application, userActivity, modules::systemRestorationHandler(restorationHandler));
  // The handler is moved only here, after the call above received its own copy by value.
  const bool subscribed =
      dispatchContinueUserActivity(application, userActivity, std::move(restorationHandler));
  return linked || subscribed;
}

}  // namespace quillstep

// Registered under its own type name, which main hands to the application loop.
NS_REGISTER_CLASS(quillstep::AppDelegate)
