#include "modules/restoration_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "support/system_handler_probe.h"

namespace modules {
namespace {

using foundation::NSArray;
using foundation::NSString;
using ::testing::ElementsAre;
using uikit::test_support::SystemHandlerProbe;

TEST(RestorationHandlerTest, NoHandlerStaysNoHandlerInEitherForm) {
  EXPECT_FALSE(hostRestorationHandler(nullptr));
  EXPECT_FALSE(systemRestorationHandler(nullptr));
}

// Each case calls a fresh handler once: through the host's form, or through the system's
// form wrapped around it.
TEST(RestorationHandlerTest, AbsentAndEmptyStayApartThroughEveryConversion) {
  const foundation::id object = std::make_shared<NSString>("o");
  using Call = std::function<void(const RestorationHandler&)>;
  const struct {
    const char* name;
    Call call;
    std::shared_ptr<const NSArray> expected;  // null: no array
  } cases[] = {
      {"host, no list", [](auto& host) { host(std::nullopt); }, nullptr},
      {"host, empty list",
       [](auto& host) { host(RestorableObjects(std::vector<foundation::id>{})); },
       std::make_shared<const NSArray>()},
      {"system, no array", [](auto& host) { systemRestorationHandler(host)(nullptr); }, nullptr},
      {"system, empty array",
       [](auto& host) { systemRestorationHandler(host)(std::make_shared<const NSArray>()); },
       std::make_shared<const NSArray>()},
      {"system, one object",
       [&](auto& host) {
         systemRestorationHandler(host)(
             std::make_shared<const NSArray>(std::vector<foundation::id>{object}));
       },
       std::make_shared<const NSArray>(std::vector<foundation::id>{object})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SystemHandlerProbe probe;
    c.call(hostRestorationHandler(probe.take()));
    ASSERT_EQ(probe.calls->size(), 1u);
    const auto& received = probe.calls->front();
    if (!c.expected) {
      EXPECT_EQ(received, nullptr);
    } else {
      ASSERT_NE(received, nullptr);
      EXPECT_EQ(received->objects(), c.expected->objects());
    }
  }
}

TEST(RestorationHandlerTest, EveryFormSharesOneCopyThatRunsOnceAndGoesWithItsLastHolder) {
  SystemHandlerProbe probe;
  auto host = hostRestorationHandler(probe.take());
  auto system = systemRestorationHandler(host);
  auto hostCopy = host;
  const foundation::id object = std::make_shared<NSString>("o");

  system(std::make_shared<const NSArray>(std::vector<foundation::id>{object}));
  host(std::nullopt);
  hostCopy(RestorableObjects(std::vector<foundation::id>{}));
  system(nullptr);
  ASSERT_EQ(probe.calls->size(), 1u);
  ASSERT_NE(probe.calls->front(), nullptr);
  EXPECT_THAT(probe.calls->front()->objects(), ElementsAre(object));

  host = nullptr;
  hostCopy = nullptr;
  EXPECT_FALSE(probe.watch.expired());
  system = nullptr;
  EXPECT_TRUE(probe.watch.expired());
}

TEST(RestorationHandlerTest, FormsCalledFromManyThreadsRunTheHandlerOnce) {
  SystemHandlerProbe probe;
  auto host = hostRestorationHandler(probe.take());
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([form = systemRestorationHandler(host)] { form(nullptr); });
  }
  host = nullptr;
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(probe.calls->size(), 1u);
  EXPECT_TRUE(probe.watch.expired());
}

}  // namespace
}  // namespace modules
