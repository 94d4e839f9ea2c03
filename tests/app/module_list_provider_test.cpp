/*
 * Checks the fixed module list and what the app registers from it. ModuleListProvider gives 41
 * module entries in a set order, each with its own name. Seven of them declare views. It also
 * lists six app delegate subscribers, no delegate handlers and no app groups. modulesProvider
 * finds that provider whether or not the info dictionary names a bundle. Registration puts a
 * forwarding subscriber ahead of the six and installs all 41 modules into a fake host. The
 * subscriber registry is shared by the whole process, so the registration fixture empties it
 * before and after each test.
 */
#include "app/module_list_provider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <typeindex>
#include <typeinfo>

#include "foundation/ns_class.h"
#include "modules/app_delegate_forwarding_subscriber.h"
#include "modules/file_system_background_subscriber.h"
#include "modules/linking_subscriber.h"
#include "modules/module_registration.h"
#include "modules/modules_provider_lookup.h"
#include "modules/remote_notifications_subscriber.h"
#include "modules/sign_in_url_subscriber.h"
#include "modules/splash_screen_subscriber.h"
#include "modules/subscriber_registration.h"
#include "modules/user_activity_routes_subscriber.h"
#include "platform/modules/fake_native_module_host.h"

namespace quillstep {
namespace {

using modules::test_support::FakeNativeModuleHost;

// The definitions of the listed modules, each made for one context, in list order.
std::vector<runtime::ModuleDefinition> listedDefinitions() {
  // One context is shared by every module made here, so each definition comes from an instance
  // created against the same context.
  auto context = modules::AppContext::create({}, nullptr);
  std::vector<runtime::ModuleDefinition> definitions;
  for (const auto& entry : ModuleListProvider().moduleClassList()) {
    // Each entry is turned into a live module only to read its definition; the instance is not
    // kept.
    definitions.push_back(entry.create(context)->definition());
  }
  return definitions;
}

// Two calls on one provider must give equal lists, so the order cannot change from call to call.
TEST(ModuleListProviderTest, ListsTheFortyOneModulesInTheSameOrderEveryTime) {
  const ModuleListProvider provider;
  const auto first = provider.moduleClassList();
  const auto second = provider.moduleClassList();
  ASSERT_EQ(first.size(), 41u);
  EXPECT_EQ(first, second);

  std::vector<std::string> names;
  // Names are read from created modules rather than from the entries, so the check covers the name
  // each module reports itself.
  for (const auto& definition : listedDefinitions()) names.push_back(definition.name);
  EXPECT_THAT(
      names,
      ::testing::ElementsAre(
          "NativeFetch", "AppleAuthentication", "Application", "AssetDownload", "Video", "Blur",
          "Clipboard", "AppConstants", "Crypto", "Device", "DocumentPicker", "FileSystem",
          "FileSystemLegacy", "Font", "FontRenderer", "Image", "ImagePicker", "KeepAwake",
          "LinearGradient", "Linking", "Localization", "Network", "NotificationsBackgroundTask",
          "NotificationsBadge", "NotificationsCategories", "NotificationsEmitter",
          "NotificationsHandler", "NotificationsPermissions", "NotificationsPresenter",
          "NotificationsPushToken", "NotificationsScheduler", "NotificationsServerRegistration",
          "UserActivityRoutes", "LinkPreview", "SecureStore", "Sharing", "SplashScreen",
          "StoreReview", "SystemUI", "TrackingTransparency", "WebBrowser"));
}

// Positions count from 1 to match the name list. For example, Clipboard sits at index 6 and is
// recorded as 7, and LinkPreview at index 33 as 34.
TEST(ModuleListProviderTest, ExactlyTheSevenViewModulesDeclareViews) {
  const auto definitions = listedDefinitions();
  std::vector<std::size_t> withViews;  // numbered from 1, as in the list
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    if (!definitions[i].views.empty()) withViews.push_back(i + 1);
  }
  EXPECT_THAT(withViews, ::testing::ElementsAre(2, 5, 6, 7, 16, 19, 34));
}

TEST(ModuleListProviderTest, EveryModuleHasItsOwnName) {
  std::set<std::string> names;
  for (const auto& definition : listedDefinitions()) {
    EXPECT_FALSE(definition.name.empty());
    // insert reports false for a name already in the set, so each repeat fails on its own and the
    // message names it.
    EXPECT_TRUE(names.insert(definition.name).second) << definition.name << " is listed twice";
  }
  // Together with the uniqueness check above, 41 distinct names means no entry shares or lacks a
  // name.
  EXPECT_EQ(names.size(), 41u);
}

TEST(ModuleListProviderTest, ListsSixSubscribersNoHandlersAndNoApplicationGroups) {
  const ModuleListProvider provider;
  const auto subscribers = provider.appDelegateSubscriberClassList();
  std::vector<std::type_index> types;
  // Subscribers are compared by their type, which makes both the set and the order of the six part
  // of the check.
  for (const auto& cls : subscribers) types.push_back(cls.type);
  const std::vector<std::type_index> expected = {typeid(modules::SignInURLSubscriber),
                                                 typeid(modules::FileSystemBackgroundSubscriber),
                                                 typeid(modules::LinkingSubscriber),
                                                 typeid(modules::RemoteNotificationsSubscriber),
                                                 typeid(modules::UserActivityRoutesSubscriber),
                                                 typeid(modules::SplashScreenSubscriber)};
  EXPECT_EQ(types, expected);
  // Besides the subscribers, the provider adds no delegate handlers and no app group entitlement.
  EXPECT_TRUE(provider.delegateHandlerList().empty());
  EXPECT_FALSE(provider.codeSignEntitlements().appGroups.has_value());
}

TEST(ModuleListProviderTest, IsFoundByItsPlainNameWithOrWithoutABundleName) {
  const auto named =
      std::make_shared<const foundation::NSDictionary>(foundation::NSDictionary::Storage{
          {"CFBundleName", std::make_shared<const foundation::NSString>("Quillstep")}});
  // An empty info dictionary and one that only names the bundle must both lead to the same
  // provider type.
  for (const auto& info : {modules::InfoDictionaryRef(), named}) {
    auto provider = modules::modulesProvider(info);
    ASSERT_NE(provider, nullptr);
    // typeid of the dereferenced pointer gives the dynamic type, so a subclass of
    // ModuleListProvider would fail this.
    EXPECT_EQ(typeid(*provider), typeid(ModuleListProvider));
  }
}

// The registry is a process-wide singleton; without clearing it, one test's subscribers would show
// up in the next test's count.
class ModuleListRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
};

TEST_F(ModuleListRegistrationTest, RegistersTheForwardingSubscriberThenTheSixInOrder) {
  auto& registry = uikit::SubscriberRegistry::shared();
  modules::registerSubscribersAndHandlers(*modules::modulesProvider(nullptr), registry);

  const auto subscribers = registry.subscribers();
  // The expected seven are the forwarding subscriber plus the six listed by the provider.
  ASSERT_EQ(subscribers.size(), 7u);
  const std::type_info* expected[] = {
      &typeid(modules::AppDelegateForwardingSubscriber),
      &typeid(modules::SignInURLSubscriber),
      &typeid(modules::FileSystemBackgroundSubscriber),
      &typeid(modules::LinkingSubscriber),
      &typeid(modules::RemoteNotificationsSubscriber),
      &typeid(modules::UserActivityRoutesSubscriber),
      &typeid(modules::SplashScreenSubscriber),
  };
  for (std::size_t i = 0; i < subscribers.size(); ++i) {
    // The expected types are checked position by position, so the forwarding subscriber must come
    // first and the six must keep the provider's order.
    EXPECT_EQ(typeid(*subscribers[i]), *expected[i]) << "subscriber " << i;
  }
}

TEST_F(ModuleListRegistrationTest, InstallsEveryModuleIntoTheHostWithoutReplacingAny) {
  modules::ScopedInfoDictionary info(nullptr);
  FakeNativeModuleHost host;
  const auto& context = modules::registerModules(host);

  // If any module were registered twice under the same name, registrationOrder would hold more
  // entries than the host's module table. The equal counts of 41 show that none replaced another.
  ASSERT_EQ(host.registrationOrder.size(), 41u);
  EXPECT_EQ(host.modules.size(), 41u);
  EXPECT_EQ(host.registrationOrder.front(), "NativeFetch");
  EXPECT_EQ(host.registrationOrder.back(), "WebBrowser");
  EXPECT_EQ(context.modules().size(), 41u);
  // Calling a FileSystem method through the host checks that the installed module can be reached
  // and answers with an empty JSON object.
  EXPECT_EQ(host.call("FileSystem", "getSharedContainers"), runtime::JSONValue::object());
}

}  // namespace
}  // namespace quillstep
