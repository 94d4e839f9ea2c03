#include "modules/module_registration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>

#include "fake_native_module_host.h"
#include "foundation/ns_class.h"
#include "modules/file_system_module.h"
#include "modules/info_dictionary.h"
#include "modules/module_definition_builder.h"
#include "modules/modules_provider.h"

namespace modules {
namespace {

using test_support::FakeNativeModuleHost;
using ::testing::ElementsAre;

template <const char* Name>
class NamedModule : public Module {
 public:
  static constexpr const char* kName = Name;
  using Module::Module;
  runtime::ModuleDefinition definition() override {
    return ModuleDefinitionBuilder(Name)
        .function("ping", [](const JSONValue&) -> JSONValue { return "pong"; })
        .build();
  }
};

constexpr char kAlpha[] = "Alpha";
constexpr char kBeta[] = "Beta";
constexpr char kGamma[] = "Gamma";

std::atomic<int> providersMade{0};

class RegistrationProvider : public ModulesProvider {
 public:
  RegistrationProvider() { ++providersMade; }
  std::vector<ModuleClass> moduleClassList() const override {
    return {moduleClass<NamedModule<kGamma>>(), moduleClass<NamedModule<kAlpha>>(),
            moduleClass<NamedModule<kBeta>>(), moduleClass<FileSystemModule>()};
  }
  CodeSignEntitlements codeSignEntitlements() const override {
    return CodeSignEntitlements::decode(R"({"appGroups": ["group.app.quillstep"]})");
  }
};

class ModuleRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    foundation::registerClass<RegistrationProvider>("ModuleListProvider");
    providersMade = 0;
  }
  ScopedInfoDictionary noBundleName{nullptr};
  FakeNativeModuleHost host;
};

TEST_F(ModuleRegistrationTest, RegistersEveryListedModuleInListOrder) {
  auto& context = registerModules(host);

  EXPECT_THAT(host.registrationOrder, ElementsAre("Gamma", "Alpha", "Beta", "FileSystem"));
  EXPECT_EQ(context.modules().size(), 4u);
  EXPECT_EQ(context.host(), &host);
  EXPECT_EQ(host.call("Alpha", "ping"), "pong");
  // One lookup for the context, one for the module list.
  EXPECT_EQ(providersMade, 2);
}

TEST_F(ModuleRegistrationTest, TheContextHoldsTheProvidersEntitlements) {
  const auto& context = registerModules(host);
  EXPECT_EQ(context.codeSignEntitlements().appGroups,
            std::vector<std::string>{"group.app.quillstep"});
  // No application group has a shared container on this machine.
  EXPECT_EQ(host.call("FileSystem", "getSharedContainers"), JSONValue::object());
}

TEST_F(ModuleRegistrationTest, AProtectedModuleIsNotReplacedAndAnUnprotectedOneIs) {
  host.registerModule(runtime::ModuleDefinition{"Alpha", {}, {"builtIn"}, {}}, true);
  host.registerModule(runtime::ModuleDefinition{"Beta", {}, {"builtIn"}, {}}, false);

  registerModules(host);

  EXPECT_THAT(host.modules.at("Alpha").definition.events, ElementsAre("builtIn"));
  EXPECT_TRUE(host.modules.at("Beta").definition.events.empty());
  EXPECT_EQ(host.call("Beta", "ping"), "pong");
}

TEST_F(ModuleRegistrationTest, TheHostOwnsTheContextAndItsFunctionsDoNot) {
  auto owner = std::make_unique<FakeNativeModuleHost>();
  const AppContext* registered = &registerModules(*owner);
  const std::weak_ptr<AppContext> context = AppContext::liveContexts().back();
  ASSERT_EQ(context.lock().get(), registered);

  // The definitions going does not end the context; the host going does, even while a
  // function is still held, and the function then answers without it.
  runtime::ModuleFunction containers;
  for (const auto& function : owner->modules.at("FileSystem").definition.functions) {
    if (function.name == "getSharedContainers") containers = function;
  }
  owner->modules.clear();
  EXPECT_FALSE(context.expired());
  owner.reset();
  EXPECT_TRUE(context.expired());
  EXPECT_EQ(containers.body(JSONValue::array()), JSONValue::object());
}

TEST_F(ModuleRegistrationTest, ANewRegistrationReplacesTheContextTheHostHeld) {
  registerModules(host);
  const std::weak_ptr<AppContext> first = AppContext::liveContexts().back();
  host.modules.clear();
  const AppContext* second = &registerModules(host);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(AppContext::liveContexts().back().get(), second);
}

TEST(SharedContainersTest, ListsTheContainerOfEachGroupThatHasOne) {
  const auto entitlements =
      CodeSignEntitlements::decode(R"({"appGroups": ["group.a", "group.b"]})");
  const auto containers = sharedContainers(entitlements, [](const std::string& group) {
    return group == "group.a" ? foundation::NSURL::fileURLWithPath("/shared/a", true) : nullptr;
  });
  ASSERT_EQ(containers.size(), 1u);
  EXPECT_EQ(containers.at("group.a")->absoluteString(), "file:///shared/a/");

  EXPECT_TRUE(sharedContainers(CodeSignEntitlements::decode("{}"), [](const std::string&) {
                return foundation::NSURL::fileURLWithPath("/never");
              }).empty());
  EXPECT_TRUE(sharedContainers(entitlements).empty());  // no containers on this machine
}

}  // namespace
}  // namespace modules
