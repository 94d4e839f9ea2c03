// What each of the six subscribers does with the delegate calls it serves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "fake_native_module_host.h"
#include "modules/app_context.h"
#include "modules/background_session_completions.h"
#include "modules/file_system_background_subscriber.h"
#include "modules/info_dictionary.h"
#include "modules/linking_state.h"
#include "modules/linking_subscriber.h"
#include "modules/remote_notifications_subscriber.h"
#include "modules/sign_in_client.h"
#include "modules/sign_in_url_subscriber.h"
#include "modules/splash_screen_controller.h"
#include "modules/splash_screen_subscriber.h"
#include "modules/user_activity_routes_subscriber.h"
#include "runtime/linking_manager.h"
#include "runtime/runtime_root_view.h"
#include "support/manual_task_runner.h"

namespace modules {
namespace {

using foundation::NSString;
using test_support::FakeNativeModuleHost;
using uikit::Selector;

std::shared_ptr<const NSString> text(const std::string& value) {
  return std::make_shared<const NSString>(value);
}

foundation::NSURLRef url(const std::string& value) {
  auto parsed = foundation::NSURL::URLWithString(value);
  EXPECT_TRUE(parsed) << value;
  return parsed;
}

std::shared_ptr<const uikit::NSUserActivity> activity(
    const std::string& type, foundation::NSURLRef webpage = nullptr,
    foundation::NSDictionary::Storage userInfo = {}) {
  auto made = std::make_shared<uikit::NSUserActivity>(type);
  made->setWebpageURL(std::move(webpage));
  if (!userInfo.empty()) {
    made->setUserInfo(std::make_shared<const foundation::NSDictionary>(std::move(userInfo)));
  }
  return made;
}

// A restoration handler that counts its calls and whether any came with an array.
struct CompletionLog {
  int calls = 0;
  bool anyArray = false;
  uikit::UIRestorationHandler handler() {
    return [this](std::shared_ptr<const foundation::NSArray> objects) {
      ++calls;
      anyArray = anyArray || objects != nullptr;
    };
  }
};

std::set<Selector> servedSelectors(const uikit::ApplicationDelegateSubscriber& subscriber) {
  std::set<Selector> served;
  for (int s = 0; s <= static_cast<int>(Selector::customizeRootView); ++s) {
    if (subscriber.respondsToSelector(static_cast<Selector>(s))) {
      served.insert(static_cast<Selector>(s));
    }
  }
  return served;
}

class SubscribersTest : public ::testing::Test {
 protected:
  void SetUp() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }
  void TearDown() override { uikit::SubscriberRegistry::shared().removeAllSubscribers(); }

  uikit::UIApplication application;
  FakeNativeModuleHost host;
  // A running runtime, so events have somewhere to go.
  std::shared_ptr<AppContext> context = AppContext::create({}, &host);
};

TEST_F(SubscribersTest, EachServesTheCallsOfItsRow) {
  const struct {
    std::shared_ptr<uikit::ApplicationDelegateSubscriber> subscriber;
    std::set<Selector> served;
  } cases[] = {
      {std::make_shared<SignInURLSubscriber>(), {Selector::applicationOpenURLOptions}},
      {std::make_shared<FileSystemBackgroundSubscriber>(),
       {Selector::applicationHandleEventsForBackgroundURLSessionCompletionHandler}},
      {std::make_shared<LinkingSubscriber>(),
       {Selector::applicationOpenURLOptions,
        Selector::applicationContinueUserActivityRestorationHandler}},
      {std::make_shared<RemoteNotificationsSubscriber>(),
       {Selector::applicationDidRegisterForRemoteNotificationsWithDeviceToken,
        Selector::applicationDidFailToRegisterForRemoteNotificationsWithError,
        Selector::applicationDidReceiveRemoteNotificationFetchCompletionHandler}},
      {std::make_shared<UserActivityRoutesSubscriber>(),
       {Selector::applicationContinueUserActivityRestorationHandler}},
      {std::make_shared<SplashScreenSubscriber>(), {Selector::customizeRootView}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(servedSelectors(*c.subscriber), c.served) << typeid(*c.subscriber).name();
  }
}

TEST_F(SubscribersTest, SignInTakesOnlyItsCallbackScheme) {
  const struct {
    const char* configured;  // null: no scheme configured
    const char* opened;
    bool taken;
  } cases[] = {
      {"quillstep-signin", "quillstep-signin://oauth2callback?code=1", true},
      {"Quillstep-SignIn", "QUILLSTEP-SIGNIN:/callback", true},
      {"quillstep-signin", "quillstep://settings", false},
      {"quillstep-signin", "https://accounts.example.com/", false},
      {"", "quillstep-signin://oauth2callback", false},
      {nullptr, "quillstep-signin://oauth2callback", false},
  };
  SignInURLSubscriber subscriber;
  for (const auto& c : cases) {
    foundation::NSDictionary::Storage entries;
    if (c.configured) entries[SignInClient::kCallbackSchemeKey] = text(c.configured);
    ScopedInfoDictionary info(std::make_shared<const foundation::NSDictionary>(entries));
    EXPECT_EQ(subscriber.applicationOpenURLOptions(application, url(c.opened), nullptr), c.taken)
        << (c.configured ? c.configured : "(none)") << " " << c.opened;
  }
}

TEST_F(SubscribersTest, BackgroundCompletionIsKeptAndCalledOnTheMainQueueOnce) {
  FileSystemBackgroundSubscriber subscriber;
  int called = 0;
  subscriber.applicationHandleEventsForBackgroundURLSessionCompletionHandler(
      application, "session-1", [&called] { ++called; });
  EXPECT_TRUE(BackgroundSessionCompletions::shared().holds("session-1"));

  quillstep::testing::ManualTaskRunner mainQueue;
  BackgroundSessionCompletions::shared().finishEvents("session-1", mainQueue);
  BackgroundSessionCompletions::shared().finishEvents("session-1", mainQueue);  // forgotten
  BackgroundSessionCompletions::shared().finishEvents("unknown-session", mainQueue);
  EXPECT_EQ(called, 0);  // not before the main queue runs it

  EXPECT_EQ(mainQueue.runUntilIdle(), 1u);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(BackgroundSessionCompletions::shared().holds("session-1"));
}

TEST_F(SubscribersTest, LinkingRecordsAndAnnouncesOpenedURLsButAnswersNo) {
  LinkingSubscriber subscriber;
  EXPECT_FALSE(
      subscriber.applicationOpenURLOptions(application, url("quillstep://a?b=c"), nullptr));
  EXPECT_EQ(LinkingState::shared().latestURL()->absoluteString(), "quillstep://a?b=c");
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].moduleName, "Linking");
  EXPECT_EQ(host.events[0].eventName, "onURLReceived");
  EXPECT_EQ(host.events[0].body, (runtime::JSONValue{{"url", "quillstep://a?b=c"}}));
}

TEST_F(SubscribersTest, LinkingTakesOnlyWebLinksFromUserActivities) {
  const struct {
    std::shared_ptr<const uikit::NSUserActivity> activity;
    bool answer;
  } cases[] = {
      {activity(uikit::NSUserActivityTypeBrowsingWeb, url("https://quill.app/p/1")), true},
      {activity(uikit::NSUserActivityTypeBrowsingWeb), false},
      {activity("app.quillstep.reading", url("https://quill.app/p/2")), false},
  };
  LinkingSubscriber subscriber;
  for (const auto& c : cases) {
    host.events.clear();
    CompletionLog completion;
    EXPECT_EQ(subscriber.applicationContinueUserActivityRestorationHandler(application, c.activity,
                                                                           completion.handler()),
              c.answer);
    EXPECT_EQ(completion.calls, 1);
    EXPECT_FALSE(completion.anyArray);
    EXPECT_EQ(host.events.size(), c.answer ? 1u : 0u);
  }
  EXPECT_EQ(LinkingState::shared().latestURL()->absoluteString(), "https://quill.app/p/1");
}

TEST_F(SubscribersTest, RemoteNotificationResultsReachThePushTokenModule) {
  RemoteNotificationsSubscriber subscriber;
  subscriber.applicationDidRegisterForRemoteNotificationsWithDeviceToken(
      application, std::make_shared<const foundation::NSData>(
                       std::vector<std::uint8_t>{0x00, 0xab, 0x10, 0xff}));
  subscriber.applicationDidFailToRegisterForRemoteNotificationsWithError(
      application, foundation::NSError{"NSCocoaErrorDomain", 3010, "no push service"});
  bool fetchCompleted = false;
  subscriber.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      application, nullptr, [&](uikit::UIBackgroundFetchResult) { fetchCompleted = true; });

  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].moduleName, "NotificationsPushToken");
  EXPECT_EQ(host.events[0].eventName, "onDevicePushToken");
  EXPECT_EQ(host.events[0].body, (runtime::JSONValue{{"devicePushToken", "00ab10ff"}}));
  EXPECT_EQ(host.events[1].eventName, "onDevicePushTokenError");
  EXPECT_EQ(host.events[1].body["code"], 3010);
  EXPECT_EQ(host.events[1].body["message"], "no push service");
  EXPECT_FALSE(fetchCompleted);
}

class RoutesSubscriberTest : public SubscribersTest {
 protected:
  RoutesSubscriberTest() {
    token_ = runtime::LinkingManager::addURLObserver(
        [this](const std::string& reportedURL) { reported.push_back(reportedURL); });
  }
  ~RoutesSubscriberTest() override { runtime::LinkingManager::removeURLObserver(token_); }

  static InfoDictionaryRef infoWithScheme(const std::string& scheme) {
    auto schemes = std::make_shared<const foundation::NSArray>(
        std::vector<foundation::id>{text(scheme), text("second-scheme")});
    auto type = std::make_shared<const foundation::NSDictionary>(
        foundation::NSDictionary::Storage{{"CFBundleURLSchemes", schemes}});
    auto types = std::make_shared<const foundation::NSArray>(std::vector<foundation::id>{type});
    return std::make_shared<const foundation::NSDictionary>(
        foundation::NSDictionary::Storage{{"CFBundleURLTypes", types}});
  }

  std::vector<std::string> reported;

 private:
  runtime::LinkingManager::ObserverToken token_;
};

TEST_F(RoutesSubscriberTest, RoutesAndSearchesBecomeURLsOfTheFirstScheme) {
  const struct {
    std::shared_ptr<const uikit::NSUserActivity> activity;
    const char* reported;  // null: nothing reported
  } cases[] = {
      {activity("app.quillstep.route", nullptr, {{"href", text("/settings")}}),
       "quillstep:///settings"},
      {activity("app.quillstep.route", nullptr, {{"href", text("/notes/7?tab=edit")}}),
       "quillstep:///notes/7?tab=edit"},
      {activity(uikit::CSQueryContinuationActionType, nullptr,
                {{"kCSSearchQueryString", text("two words & more/?#")}}),
       "quillstep:///search?q=two%20words%20%26%20more%2F%3F%23"},
      {activity(uikit::CSQueryContinuationActionType), nullptr},
      {activity("app.quillstep.route", nullptr, {{"href", text("//evil.example/")}}), nullptr},
      {activity("app.quillstep.route", nullptr, {{"href", text("https://evil.example/")}}),
       nullptr},
      {activity("app.quillstep.route", nullptr, {{"href", text("/has space")}}), nullptr},
      {activity("app.quillstep.route"), nullptr},
      {activity(uikit::NSUserActivityTypeBrowsingWeb, url("https://quill.app/x")), nullptr},
  };
  ScopedInfoDictionary info(infoWithScheme("quillstep"));
  UserActivityRoutesSubscriber subscriber;
  for (const auto& c : cases) {
    reported.clear();
    CompletionLog completion;
    EXPECT_FALSE(subscriber.applicationContinueUserActivityRestorationHandler(
        application, c.activity, completion.handler()));
    EXPECT_EQ(completion.calls, 1);
    EXPECT_FALSE(completion.anyArray);
    if (c.reported) {
      EXPECT_THAT(reported, ::testing::ElementsAre(c.reported)) << c.activity->description();
    } else {
      EXPECT_TRUE(reported.empty()) << c.activity->description();
    }
  }
}

TEST_F(RoutesSubscriberTest, NothingIsReportedWithoutAURLScheme) {
  ScopedInfoDictionary info(std::make_shared<const foundation::NSDictionary>());
  UserActivityRoutesSubscriber subscriber;
  CompletionLog completion;
  EXPECT_FALSE(subscriber.applicationContinueUserActivityRestorationHandler(
      application, activity("app.quillstep.route", nullptr, {{"href", text("/settings")}}),
      completion.handler()));
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(completion.calls, 1);
}

class SplashScreenTest : public SubscribersTest {
 protected:
  void SetUp() override {
    SubscribersTest::SetUp();
    SplashScreenController::shared().hide();  // a clean slate for each test
    rootView->setFrame(uikit::CGRect{{0, 0}, {390, 844}});
  }

  static bool splashIsOver(const uikit::UIView& view) {
    const auto& subviews = view.subviews();
    return !subviews.empty() && subviews.back()->description() == "SplashScreen";
  }

  std::shared_ptr<runtime::RuntimeRootView> rootView =
      std::make_shared<runtime::RuntimeRootView>("main");
  SplashScreenSubscriber subscriber;
};

TEST_F(SplashScreenTest, CoversTheRootViewUntilItsContentAppears) {
  subscriber.customizeRootView(rootView);
  ASSERT_TRUE(splashIsOver(*rootView));
  EXPECT_EQ(rootView->subviews().back()->frame(), (uikit::CGRect{{0, 0}, {390, 844}}));

  rootView->setContent({std::make_shared<uikit::UIView>()});
  EXPECT_FALSE(SplashScreenController::shared().isShown());
  ASSERT_EQ(rootView->subviews().size(), 1u);
  EXPECT_NE(rootView->subviews()[0]->description(), "SplashScreen");
}

TEST_F(SplashScreenTest, AfterPreventAutoHideItStaysUntilHidden) {
  subscriber.customizeRootView(rootView);
  EXPECT_TRUE(SplashScreenController::shared().preventAutoHide());

  rootView->setContent({std::make_shared<uikit::UIView>()});
  EXPECT_TRUE(splashIsOver(*rootView));  // still above the content

  EXPECT_TRUE(SplashScreenController::shared().hide());
  EXPECT_FALSE(splashIsOver(*rootView));
  EXPECT_FALSE(SplashScreenController::shared().hide());
  EXPECT_FALSE(SplashScreenController::shared().preventAutoHide());  // nothing left to keep
}

TEST_F(SplashScreenTest, ARootThatReportsNoContentKeepsItUntilHidden) {
  auto plainRoot = std::make_shared<uikit::UIView>();
  subscriber.customizeRootView(plainRoot);
  EXPECT_TRUE(splashIsOver(*plainRoot));
  EXPECT_TRUE(SplashScreenController::shared().hide());
  EXPECT_TRUE(plainRoot->subviews().empty());
}

}  // namespace
}  // namespace modules
