/*
 * Checks that LinkingManager passes opened URLs, and the web pages of browsing user activities, to
 * URL observers as absolute strings. Observers are added through static calls, so the fixture adds
 * one in SetUp that appends to reported and removes it again in TearDown. Without that, it would
 * outlive the test. Each call also needs a UIApplication, which the fixture holds.
 */
#include "runtime/linking_manager.h"

#include <gtest/gtest.h>

namespace {

using runtime::LinkingManager;

class LinkingManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    token_ =
        LinkingManager::addURLObserver([this](const std::string& url) { reported.push_back(url); });
  }
  void TearDown() override { LinkingManager::removeURLObserver(token_); }

  uikit::UIApplication application;
  std::vector<std::string> reported;

 private:
  LinkingManager::ObserverToken token_ = 0;
};

TEST_F(LinkingManagerTest, OpenedURLIsReportedAsItsAbsoluteString) {
  EXPECT_TRUE(LinkingManager::applicationOpenURLOptions(
      application, foundation::NSURL::URLWithString("quillstep://item/7?ref=mail#top"), {}));
  EXPECT_EQ(reported, std::vector<std::string>{"quillstep://item/7?ref=mail#top"});
}

// Only a browsing-web activity that has a webpage URL reports. A page on another activity type, or
// a search continuation, reports nothing, yet the call still answers true in every case.
TEST_F(LinkingManagerTest, UserActivityReportsOnlyAWebPageOfABrowsingActivity) {
  const auto page = foundation::NSURL::URLWithString("https://example.com/p");
  const struct {
    const char* name;
    const char* type;
    foundation::NSURLRef url;
    bool reports;
  } cases[] = {
      {"web browsing with a page", uikit::NSUserActivityTypeBrowsingWeb, page, true},
      {"web browsing without a page", uikit::NSUserActivityTypeBrowsingWeb, nullptr, false},
      {"another type with a page", "com.example.reading", page, false},
      {"search continuation", uikit::CSQueryContinuationActionType, nullptr, false},
  };
  for (const auto& c : cases) {
    reported.clear();
    auto activity = std::make_shared<uikit::NSUserActivity>(c.type);
    activity->setWebpageURL(c.url);
    bool handlerCalled = false;
    // Once sentinel is reset, the handler's capture is its only owner, so watcher expires exactly
    // when the handler and every copy of it are destroyed. An expired watcher after the call shows
    // the manager kept no handler.
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watcher = sentinel;
    uikit::UIRestorationHandler handler = [&handlerCalled, sentinel](auto) {
      handlerCalled = true;
    };
    sentinel.reset();

    EXPECT_TRUE(LinkingManager::applicationContinueUserActivityRestorationHandler(
        application, activity, std::move(handler)))
        << c.name;
    EXPECT_EQ(reported, c.reports ? std::vector<std::string>{page->absoluteString()}
                                  : std::vector<std::string>{})
        << c.name;
    EXPECT_FALSE(handlerCalled) << c.name;
    EXPECT_TRUE(watcher.expired()) << c.name << ": the handler was kept";
  }
}

// An observer removed before any URL opens hears nothing, while the fixture's observer, added
// earlier, still hears it, so removal by token affects only its own observer.
TEST_F(LinkingManagerTest, RemovedObserversHearNothing) {
  std::vector<std::string> other;
  const auto token =
      LinkingManager::addURLObserver([&](const std::string& url) { other.push_back(url); });
  LinkingManager::removeURLObserver(token);
  LinkingManager::applicationOpenURLOptions(application, foundation::NSURL::URLWithString("a:b"),
                                            {});
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(reported, std::vector<std::string>{"a:b"});
}

}  // namespace
