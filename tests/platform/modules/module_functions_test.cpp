// What the modules' functions answer on this machine: the clear error where the device
// service is missing, and real answers where the machine can give them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "modules/app_context.h"
#include "modules/application_module.h"
#include "modules/crypto_module.h"
#include "modules/info_dictionary.h"
#include "modules/linking_module.h"
#include "modules/linking_state.h"
#include "modules/localization_module.h"
#include "modules/module_definition_builder.h"
#include "modules/unavailable_modules.h"

namespace modules {
namespace {

// A module made from its list entry for a context of its own, and a call of one of its
// functions.
class ModuleUnderTest {
 public:
  explicit ModuleUnderTest(const ModuleClass& entry)
      : context_(AppContext::create({}, nullptr)),
        definition_(entry.create(context_)->definition()) {}

  JSONValue call(const std::string& name, const JSONValue& args = JSONValue::array()) const {
    for (const auto& function : definition_.functions) {
      if (function.name == name) return function.body(args);
    }
    throw std::out_of_range(definition_.name + " has no function " + name);
  }
  const runtime::ModuleDefinition& definition() const { return definition_; }

 private:
  std::shared_ptr<AppContext> context_;
  runtime::ModuleDefinition definition_;
};

runtime::NativeModuleError errorOf(const ModuleClass& entry, const std::string& name,
                                   const JSONValue& args = JSONValue::array()) {
  try {
    ModuleUnderTest(entry).call(name, args);
  } catch (const runtime::NativeModuleError& error) {
    return error;
  }
  ADD_FAILURE() << name << " did not fail";
  return runtime::NativeModuleError("", "");
}

TEST(ModuleFunctionsTest, AMissingDeviceServiceAnswersTheClearError) {
  const struct {
    runtime::NativeModuleError error;
    const char* message;
  } cases[] = {
      {errorOf(moduleClass(ClipboardModule), "getStringAsync"),
       "Clipboard.getStringAsync is not available on this platform"},
      {errorOf(moduleClass(SecureStoreModule), "setValueWithKeyAsync"),
       "SecureStore.setValueWithKeyAsync is not available on this platform"},
      {errorOf(moduleClass(NotificationsPushTokenModule), "getDevicePushTokenAsync"),
       "NotificationsPushToken.getDevicePushTokenAsync is not available on this platform"},
      {errorOf(moduleClass(DeviceModule), "getModelName"),
       "Device.getModelName is not available on this platform"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.code(), runtime::kNotAvailableOnPlatform);
    EXPECT_STREQ(c.error.what(), c.message);
  }
}

TEST(ModuleFunctionsTest, AModuleMadeFromItsRowDeclaresTheRowAndAnswersNotAvailable) {
  static constexpr UnavailableModule kRow{
      "Row", {"first", "second"}, {"onEvent"}, {"RowView"}, {"isAvailableAsync"}};
  const ModuleUnderTest module(moduleClass(kRow));
  const auto& definition = module.definition();
  EXPECT_EQ(definition.name, "Row");
  EXPECT_THAT(definition.events, ::testing::ElementsAre("onEvent"));
  EXPECT_THAT(definition.views, ::testing::ElementsAre("RowView"));
  std::vector<std::string> names;
  for (const auto& function : definition.functions) names.push_back(function.name);
  EXPECT_THAT(names, ::testing::ElementsAre("isAvailableAsync", "first", "second"));
  EXPECT_EQ(module.call("isAvailableAsync"), false);
  for (const char* name : {"first", "second"}) {
    const auto error = errorOf(moduleClass(kRow), name);
    EXPECT_EQ(error.code(), runtime::kNotAvailableOnPlatform);
    EXPECT_EQ(error.what(), std::string("Row.") + name + " is not available on this platform");
  }
}

TEST(ModuleFunctionsTest, ListEntriesAreEqualWhenTheyNameTheSameModule) {
  EXPECT_EQ(moduleClass(ClipboardModule), moduleClass(ClipboardModule));
  EXPECT_EQ(moduleClass<CryptoModule>(), moduleClass<CryptoModule>());
  EXPECT_FALSE(moduleClass(ClipboardModule) == moduleClass(SecureStoreModule));
  EXPECT_FALSE(moduleClass(ClipboardModule) == moduleClass<CryptoModule>());
}

TEST(ModuleFunctionsTest, ApplicationInformationComesFromTheInformationDictionary) {
  ScopedInfoDictionary info(
      std::make_shared<const foundation::NSDictionary>(foundation::NSDictionary::Storage{
          {"CFBundleName", std::make_shared<const foundation::NSString>("Quillstep")},
          {"CFBundleIdentifier", std::make_shared<const foundation::NSString>("app.quill")},
          {"CFBundleShortVersionString", std::make_shared<const foundation::NSString>("1.4.0")},
          {"CFBundleVersion", foundation::NSNumber::numberWithLongLong(42)}}));
  ModuleUnderTest application(moduleClass<ApplicationModule>());
  EXPECT_EQ(application.call("getApplicationName"), "Quillstep");
  EXPECT_EQ(application.call("getApplicationId"), "app.quill");
  EXPECT_EQ(application.call("getNativeApplicationVersion"), "1.4.0");
  EXPECT_TRUE(application.call("getNativeBuildVersion").is_null());  // a number, not text
}

TEST(ModuleFunctionsTest, CryptoHandsOutRandomBytesAndVersionFourUUIDs) {
  ModuleUnderTest crypto(moduleClass<CryptoModule>());
  const auto bytes = crypto.call("getRandomBytes", {16});
  ASSERT_EQ(bytes.size(), 16u);
  for (const auto& byte : bytes) EXPECT_TRUE(byte.is_number_integer() && byte <= 255);
  EXPECT_EQ(crypto.call("getRandomBytes", {0}), JSONValue::array());

  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    const auto text = crypto.call("randomUUID").get<std::string>();
    EXPECT_TRUE(std::regex_match(text, uuid)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(ModuleFunctionsTest, CryptoRefusesAByteCountOutOfRange) {
  for (const JSONValue& args :
       {JSONValue::array(), JSONValue{-1}, JSONValue{1025}, JSONValue{"16"}, JSONValue{2.5}}) {
    EXPECT_EQ(errorOf(moduleClass<CryptoModule>(), "getRandomBytes", args).code(),
              "ERR_INVALID_ARGUMENT")
        << args.dump();
  }
}

TEST(ModuleFunctionsTest, LinkingAnswersTheLatestURL) {
  ModuleUnderTest linking(moduleClass<LinkingModule>());
  LinkingState::shared().receiveURL(foundation::NSURL::URLWithString("quillstep://first"));
  LinkingState::shared().receiveURL(foundation::NSURL::URLWithString("quillstep://latest"));
  EXPECT_EQ(linking.call("getLinkingURL"), "quillstep://latest");
}

TEST(ModuleFunctionsTest, LocalizationAnswersTheProcessLocaleAndCalendar) {
  ModuleUnderTest localization(moduleClass<LocalizationModule>());
  const auto locales = localization.call("getLocales");
  ASSERT_EQ(locales.size(), 1u);
  EXPECT_FALSE(locales[0]["languageTag"].get<std::string>().empty());
  const auto calendars = localization.call("getCalendars");
  ASSERT_EQ(calendars.size(), 1u);
  EXPECT_FALSE(calendars[0]["timeZone"].get<std::string>().empty());
  EXPECT_THAT(calendars[0]["firstWeekday"].get<int>(),
              ::testing::AllOf(::testing::Ge(1), ::testing::Le(7)));
}

TEST(ModuleFunctionsTest, ServicesThatCanSaySoAnswerThatTheyAreMissing) {
  EXPECT_EQ(ModuleUnderTest(moduleClass(KeepAwakeModule)).call("isAvailableAsync"), false);
  const ModuleUnderTest storeReview(moduleClass(StoreReviewModule));
  EXPECT_EQ(storeReview.call("isAvailableAsync"), false);
  EXPECT_EQ(storeReview.call("hasAction"), false);
  EXPECT_EQ(errorOf(moduleClass(StoreReviewModule), "requestReview").code(),
            runtime::kNotAvailableOnPlatform);
}

}  // namespace
}  // namespace modules
