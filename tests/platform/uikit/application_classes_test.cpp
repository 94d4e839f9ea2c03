/*
 * Checks that the application and its delegate are made from registered class names. A missing
 * class, or one of the wrong kind, ends the process with a fatal message. Three test classes are
 * registered under names used only here.
 */
#include "uikit/application_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ns_class.h"
#include "support/recording_app_delegate.h"

namespace uikit {
namespace {

class CustomApplication : public UIApplication {};
class NotADelegate : public foundation::NSObject {};

NS_REGISTER_CLASS(uikit::test_support::RecordingAppDelegate, "ClassesTestDelegate")
NS_REGISTER_CLASS(uikit::CustomApplication, "ClassesTestApplication")
NS_REGISTER_CLASS(uikit::NotADelegate, "ClassesTestNotADelegate")

TEST(ApplicationClassesTest, MakesTheObjectsByClassName) {
  auto delegate = makeApplicationDelegate("ClassesTestDelegate");
  EXPECT_NE(std::dynamic_pointer_cast<test_support::RecordingAppDelegate>(delegate), nullptr);
  EXPECT_NE(makeApplicationDelegate("ClassesTestDelegate"), delegate);  // a new one each time

  // A null class name gives a plain UIApplication of exactly that type.
  const auto plain = makeApplication(nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(typeid(*plain), typeid(UIApplication));
  const std::string custom = "ClassesTestApplication";
  EXPECT_NE(std::dynamic_pointer_cast<CustomApplication>(makeApplication(&custom)), nullptr);
}

TEST(ApplicationClassesDeathTest, AClassThatCannotServeIsFatal) {
  // Each death runs in a fresh process, not a fork of one with threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(makeApplicationDelegate("NoSuchDelegate"),
               "Fatal error: no class named \"NoSuchDelegate\" is registered for the application "
               "delegate");
  EXPECT_DEATH(makeApplicationDelegate("ClassesTestNotADelegate"),
               "Fatal error: the application delegate class \"ClassesTestNotADelegate\" is not a "
               "UIApplicationDelegate");
  // A class that exists but is a delegate rather than an application is fatal for makeApplication.
  const std::string notAnApplication = "ClassesTestDelegate";
  EXPECT_DEATH(makeApplication(&notAnApplication),
               "Fatal error: the application class \"ClassesTestDelegate\" is not a UIApplication");
}

}  // namespace
}  // namespace uikit
