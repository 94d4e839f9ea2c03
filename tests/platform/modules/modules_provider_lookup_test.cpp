#include "modules/modules_provider_lookup.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "foundation/ns_class.h"

namespace modules {
namespace {

class PlainNamedProvider : public ModulesProvider {};
class BundleNamedProvider : public ModulesProvider {};
class NotAProvider : public foundation::NSObject {};

InfoDictionaryRef infoWith(foundation::NSDictionary::Storage entries) {
  return std::make_shared<const foundation::NSDictionary>(std::move(entries));
}

InfoDictionaryRef infoNamed(const std::string& bundleName) {
  return infoWith({{"CFBundleName", std::make_shared<const foundation::NSString>(bundleName)}});
}

// The class registry belongs to the process, so every test registers the names it
// relies on itself, and bundle names are unique to each test.
class ModulesProviderLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { foundation::registerClass<PlainNamedProvider>("ModuleListProvider"); }
};

TEST_F(ModulesProviderLookupTest, FindsThePlainNameWithOrWithoutABundleName) {
  const InfoDictionaryRef infos[] = {
      nullptr,
      infoWith({}),
      infoNamed("NoSuchBundle"),
      infoWith({{"CFBundleName", foundation::NSNumber::numberWithLongLong(7)}}),
  };
  for (const auto& info : infos) {
    auto provider = modulesProvider(info);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(typeid(*provider), typeid(PlainNamedProvider))
        << (info ? info->description() : "no info");
  }
}

TEST_F(ModulesProviderLookupTest, PrefersTheNameQualifiedByTheBundleName) {
  foundation::registerClass<BundleNamedProvider>("Quill.ModuleListProvider");
  auto provider = modulesProvider(infoNamed("Quill"));
  EXPECT_EQ(typeid(*provider), typeid(BundleNamedProvider));
}

TEST_F(ModulesProviderLookupTest, SkipsANameWhoseClassIsNoProvider) {
  foundation::registerClass<NotAProvider>("Skipped.ModuleListProvider");
  auto provider = modulesProvider(infoNamed("Skipped"));
  EXPECT_EQ(typeid(*provider), typeid(PlainNamedProvider));
}

TEST_F(ModulesProviderLookupTest, UsesTheBaseWhenNoNameGivesAProvider) {
  foundation::registerClass<NotAProvider>("ModuleListProvider");
  foundation::registerClass<NotAProvider>("Neither.ModuleListProvider");
  for (const auto& info : {InfoDictionaryRef(), infoNamed("Neither")}) {
    auto provider = modulesProvider(info);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(typeid(*provider), typeid(ModulesProvider));
  }
}

TEST_F(ModulesProviderLookupTest, EveryLookupMakesANewInstance) {
  auto first = modulesProvider(nullptr);
  auto second = modulesProvider(nullptr);
  EXPECT_NE(first, second);
}

TEST_F(ModulesProviderLookupTest, ReadsTheMainInformationDictionary) {
  foundation::registerClass<BundleNamedProvider>("Main.ModuleListProvider");
  {
    ScopedInfoDictionary info(infoNamed("Main"));
    EXPECT_EQ(typeid(*modulesProvider()), typeid(BundleNamedProvider));
  }
  ScopedInfoDictionary none(nullptr);
  EXPECT_EQ(typeid(*modulesProvider()), typeid(PlainNamedProvider));
}

}  // namespace
}  // namespace modules
