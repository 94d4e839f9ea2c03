// Constant data listing the installed native packages, in the order they are installed.
#include "app/module_list_provider.h"

#include "foundation/ns_class.h"
#include "modules/app_constants_module.h"
#include "modules/application_module.h"
#include "modules/crypto_module.h"
#include "modules/file_system_background_subscriber.h"
#include "modules/file_system_module.h"
#include "modules/linking_module.h"
#include "modules/linking_subscriber.h"
#include "modules/localization_module.h"
#include "modules/remote_notifications_subscriber.h"
#include "modules/sign_in_url_subscriber.h"
#include "modules/splash_screen_module.h"
#include "modules/splash_screen_subscriber.h"
#include "modules/unavailable_modules.h"
#include "modules/user_activity_routes_subscriber.h"

namespace quillstep {

// The result keeps the listing order exactly; nothing here sorts it or removes duplicates.
std::vector<modules::ModuleClass> ModuleListProvider::moduleClassList() const {
  using namespace modules;
  // Two spellings appear, moduleClass<T>() and moduleClass(Name); each element must convert to
  // modules::ModuleClass for this braced list to build the vector.
  return {
      moduleClass(NativeFetchModule),
      moduleClass(AppleAuthenticationModule),
      moduleClass<ApplicationModule>(),
      moduleClass(AssetDownloadModule),
      moduleClass(VideoModule),
      moduleClass(BlurModule),
      moduleClass(ClipboardModule),
      moduleClass<AppConstantsModule>(),
      moduleClass<CryptoModule>(),
      moduleClass(DeviceModule),
      moduleClass(DocumentPickerModule),
      moduleClass<FileSystemModule>(),
      moduleClass(FileSystemLegacyModule),
      moduleClass(FontModule),
      moduleClass(FontRendererModule),
      moduleClass(ImageModule),
      moduleClass(ImagePickerModule),
      moduleClass(KeepAwakeModule),
      moduleClass(LinearGradientModule),
      moduleClass<LinkingModule>(),
      moduleClass<LocalizationModule>(),
      moduleClass(NetworkModule),
      moduleClass(NotificationsBackgroundTaskModule),
      moduleClass(NotificationsBadgeModule),
      moduleClass(NotificationsCategoriesModule),
      moduleClass(NotificationsEmitterModule),
      moduleClass(NotificationsHandlerModule),
      moduleClass(NotificationsPermissionsModule),
      moduleClass(NotificationsPresenterModule),
      moduleClass(NotificationsPushTokenModule),
      moduleClass(NotificationsSchedulerModule),
      moduleClass(NotificationsServerRegistrationModule),
      moduleClass(UserActivityRoutesModule),
      moduleClass(LinkPreviewModule),
      moduleClass(SecureStoreModule),
      moduleClass(SharingModule),
      moduleClass<SplashScreenModule>(),
      moduleClass(StoreReviewModule),
      moduleClass(SystemUIModule),
      moduleClass(TrackingTransparencyModule),
      moduleClass(WebBrowserModule),
  };
}

// Six subscriber classes, each named by its type through classOf, returned in this order.
std::vector<foundation::Class> ModuleListProvider::appDelegateSubscriberClassList() const {
  using namespace modules;
  return {
      classOf<SignInURLSubscriber>(),
      classOf<FileSystemBackgroundSubscriber>(),
      classOf<LinkingSubscriber>(),
      classOf<RemoteNotificationsSubscriber>(),
      classOf<UserActivityRoutesSubscriber>(),
      classOf<SplashScreenSubscriber>(),
  };
}

// No delegate handlers: the list is empty, so a caller walking it does nothing.
std::vector<std::pair<std::string, foundation::Class>> ModuleListProvider::delegateHandlerList()
    const {
  return {};
}

// Decoded from an empty object, so no entitlements are declared.
modules::CodeSignEntitlements ModuleListProvider::codeSignEntitlements() const {
  return modules::CodeSignEntitlements::decode("{}");
}

}  // namespace quillstep

// The explicit name string is what lookups match; renaming the class or its namespace leaves it
// unchanged, unlike the delegate's registration by type name.
NS_REGISTER_CLASS(quillstep::ModuleListProvider, "ModuleListProvider")
