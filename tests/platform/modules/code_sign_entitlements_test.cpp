/*
 * Tests CodeSignEntitlements::decode, which turns entitlements JSON into an optional list of
 * application groups, and checks the lists of the base ModulesProvider. An appGroups key that is
 * missing or null gives no list, while an empty array gives a present, empty list. Text that is
 * not an object, or an appGroups value that is not an array of strings, throws
 * EntitlementsDecodingError.
 */
#include "modules/code_sign_entitlements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/modules_provider.h"

namespace modules {
namespace {

using Groups = std::optional<std::vector<std::string>>;

TEST(CodeSignEntitlementsTest, DecodesTheApplicationGroups) {
  const struct {
    const char* json;
    Groups groups;
  } cases[] = {
      {"{}", std::nullopt},
      {R"({"appGroups": null})", std::nullopt},
      {R"({"other": 1})", std::nullopt},
      {R"({"appGroups": []})", std::vector<std::string>{}},
      {R"({"appGroups": ["group.a", "group.b"]})", std::vector<std::string>{"group.a", "group.b"}},
  };
  for (const auto& c : cases) {
    // Streaming the JSON into the expectation names the failing input.
    EXPECT_EQ(CodeSignEntitlements::decode(c.json).appGroups, c.groups) << c.json;
  }
}

TEST(CodeSignEntitlementsTest, RefusesTextThatIsNoEntitlementsObject) {
  for (const char* json :
       {"", "{", "[]", "null", R"({"appGroups": "group.a"})", R"({"appGroups": ["group.a", 7]})"}) {
    EXPECT_THROW(CodeSignEntitlements::decode(json), EntitlementsDecodingError) << json;
  }
}

TEST(ModulesProviderTest, TheBaseListsNothingAndHasNoApplicationGroups) {
  const ModulesProvider provider;
  EXPECT_TRUE(provider.moduleClassList().empty());
  EXPECT_TRUE(provider.appDelegateSubscriberClassList().empty());
  EXPECT_TRUE(provider.delegateHandlerList().empty());
  // The default entitlements must equal the result of decoding "{}", which is an object with no
  // groups.
  EXPECT_EQ(provider.codeSignEntitlements(), CodeSignEntitlements::decode("{}"));
  EXPECT_FALSE(provider.codeSignEntitlements().appGroups.has_value());
}

}  // namespace
}  // namespace modules
