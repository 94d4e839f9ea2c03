#include "modules/subscriber_registration.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "foundation/ns_class.h"

namespace modules {
namespace {

class FirstSubscriber : public uikit::ApplicationDelegateSubscriber {};
class SecondSubscriber : public uikit::ApplicationDelegateSubscriber {};
class NotASubscriber : public foundation::NSObject {};

class FirstHandler : public foundation::NSObject {};
class SecondHandler : public foundation::NSObject {};

class ListingProvider : public ModulesProvider {
 public:
  std::vector<foundation::Class> appDelegateSubscriberClassList() const override {
    return {classOf<FirstSubscriber>(), classOf<NotASubscriber>(), classOf<SecondSubscriber>()};
  }
  std::vector<std::pair<std::string, foundation::Class>> delegateHandlerList() const override {
    return {{"package-one", classOf<FirstHandler>()}, {"package-two", classOf<SecondHandler>()}};
  }
};

class SubscriberRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { registry.removeAllSubscribers(); }
  void TearDown() override { registry.removeAllSubscribers(); }
  uikit::SubscriberRegistry& registry = uikit::SubscriberRegistry::shared();
};

TEST_F(SubscriberRegistrationTest, RegistersTheForwardingSubscriberFirstThenTheListInOrder) {
  registerSubscribersAndHandlers(ListingProvider(), registry);

  const auto subscribers = registry.subscribers();
  ASSERT_EQ(subscribers.size(), 3u);  // the class that is no subscriber is left out
  EXPECT_EQ(typeid(*subscribers[0]), typeid(AppDelegateForwardingSubscriber));
  EXPECT_EQ(typeid(*subscribers[1]), typeid(FirstSubscriber));
  EXPECT_EQ(typeid(*subscribers[2]), typeid(SecondSubscriber));
}

TEST_F(SubscriberRegistrationTest, EveryRegistrationMakesNewSubscribers) {
  registerSubscribersAndHandlers(ListingProvider(), registry);
  registerSubscribersAndHandlers(ListingProvider(), registry);
  const auto subscribers = registry.subscribers();
  ASSERT_EQ(subscribers.size(), 6u);
  EXPECT_NE(subscribers[1], subscribers[4]);
}

TEST_F(SubscriberRegistrationTest, TheBaseProviderGivesOnlyTheForwardingSubscriber) {
  auto forwarding = registerSubscribersAndHandlers(ModulesProvider(), registry);
  ASSERT_EQ(registry.subscribers().size(), 1u);
  EXPECT_EQ(registry.subscribers()[0], forwarding);
  EXPECT_TRUE(forwarding->delegateHandlers().empty());
}

TEST_F(SubscriberRegistrationTest, TheForwardingSubscriberServesNoCallAndHoldsTheHandlers) {
  auto forwarding = registerSubscribersAndHandlers(ListingProvider(), registry);

  // Packages rank alike, so the list order stands.
  const auto handlers = forwarding->delegateHandlers();
  ASSERT_EQ(handlers.size(), 2u);
  EXPECT_EQ(typeid(*handlers[0]), typeid(FirstHandler));
  EXPECT_EQ(typeid(*handlers[1]), typeid(SecondHandler));
  for (int s = 0; s <= static_cast<int>(uikit::Selector::customizeRootView); ++s) {
    EXPECT_FALSE(forwarding->respondsToSelector(static_cast<uikit::Selector>(s)));
  }
}

TEST_F(SubscriberRegistrationTest, RegisteringTheSameSubscriberTwiceIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto subscriber = std::make_shared<FirstSubscriber>();
  registry.registerSubscriber(subscriber);
  EXPECT_DEATH(registry.registerSubscriber(subscriber), "already registered");
}

}  // namespace
}  // namespace modules
