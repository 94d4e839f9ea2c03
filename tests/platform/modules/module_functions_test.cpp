// What the modules' functions answer on this machine: the clear error where the device
// service is missing, and real answers where the machine can give them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "modules/app_context.h"
#include "modules/app_info_modules.h"
#include "modules/crypto_module.h"
#include "modules/file_modules.h"
#include "modules/info_dictionary.h"
#include "modules/linking_modules.h"
#include "modules/linking_state.h"
#include "modules/module_definition_builder.h"
#include "modules/notification_modules.h"
#include "modules/system_modules.h"

namespace modules {
namespace {

// A module of type T made for a context of its own, and a call of one of its functions.
template <typename T>
class ModuleUnderTest {
 public:
  ModuleUnderTest()
      : context_(AppContext::create({}, nullptr)),
        definition_(moduleClass<T>().create(context_)->definition()) {}

  JSONValue call(const std::string& name, const JSONValue& args = JSONValue::array()) const {
    for (const auto& function : definition_.functions) {
      if (function.name == name) return function.body(args);
    }
    throw std::out_of_range(definition_.name + " has no function " + name);
  }

 private:
  std::shared_ptr<AppContext> context_;
  runtime::ModuleDefinition definition_;
};

template <typename T>
runtime::NativeModuleError errorOf(const std::string& name,
                                   const JSONValue& args = JSONValue::array()) {
  try {
    ModuleUnderTest<T>().call(name, args);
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
      {errorOf<ClipboardModule>("getStringAsync"),
       "Clipboard.getStringAsync is not available on this platform"},
      {errorOf<SecureStoreModule>("setValueWithKeyAsync"),
       "SecureStore.setValueWithKeyAsync is not available on this platform"},
      {errorOf<NotificationsPushTokenModule>("getDevicePushTokenAsync"),
       "NotificationsPushToken.getDevicePushTokenAsync is not available on this platform"},
      {errorOf<DeviceModule>("getModelName"),
       "Device.getModelName is not available on this platform"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.code(), runtime::kNotAvailableOnPlatform);
    EXPECT_STREQ(c.error.what(), c.message);
  }
}

TEST(ModuleFunctionsTest, ApplicationInformationComesFromTheInformationDictionary) {
  ScopedInfoDictionary info(
      std::make_shared<const foundation::NSDictionary>(foundation::NSDictionary::Storage{
          {"CFBundleName", std::make_shared<const foundation::NSString>("Quillstep")},
          {"CFBundleIdentifier", std::make_shared<const foundation::NSString>("app.quill")},
          {"CFBundleShortVersionString", std::make_shared<const foundation::NSString>("1.4.0")},
          {"CFBundleVersion", foundation::NSNumber::numberWithLongLong(42)}}));
  ModuleUnderTest<ApplicationModule> application;
  EXPECT_EQ(application.call("getApplicationName"), "Quillstep");
  EXPECT_EQ(application.call("getApplicationId"), "app.quill");
  EXPECT_EQ(application.call("getNativeApplicationVersion"), "1.4.0");
  EXPECT_TRUE(application.call("getNativeBuildVersion").is_null());  // a number, not text
}

TEST(ModuleFunctionsTest, CryptoHandsOutRandomBytesAndVersionFourUUIDs) {
  ModuleUnderTest<CryptoModule> crypto;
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
    EXPECT_EQ(errorOf<CryptoModule>("getRandomBytes", args).code(), "ERR_INVALID_ARGUMENT")
        << args.dump();
  }
}

TEST(ModuleFunctionsTest, LinkingAnswersTheLatestURL) {
  ModuleUnderTest<LinkingModule> linking;
  LinkingState::shared().receiveURL(foundation::NSURL::URLWithString("quillstep://first"));
  LinkingState::shared().receiveURL(foundation::NSURL::URLWithString("quillstep://latest"));
  EXPECT_EQ(linking.call("getLinkingURL"), "quillstep://latest");
}

TEST(ModuleFunctionsTest, LocalizationAnswersTheProcessLocaleAndCalendar) {
  ModuleUnderTest<LocalizationModule> localization;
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
  EXPECT_EQ(ModuleUnderTest<KeepAwakeModule>().call("isAvailableAsync"), false);
  EXPECT_EQ(ModuleUnderTest<StoreReviewModule>().call("isAvailableAsync"), false);
}

}  // namespace
}  // namespace modules
