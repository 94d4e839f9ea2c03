/*
 * Tests appContainerPath, which picks an app's container folder from the environment, and
 * appBundleIdentifier, which reads CFBundleIdentifier from a bundle's Info.plist. The container
 * comes from the first usable base in order: the fixed home, then the XDG data home with the
 * identifier appended, then .local/share under the home folder. An empty path means no container
 * can be used. The identifier falls back to the executable's name when the plist gives nothing
 * usable.
 */
#include "foundation/app_container.h"

#include <gtest/gtest.h>

#include "foundation/property_list.h"
#include "support/app_process.h"

namespace foundation {
namespace {

struct ContainerCase {
  ContainerEnvironment environment;
  std::string identifier;
  std::string expected;
  const char* what;
};

TEST(AppContainerTest, FollowsTheEnvironmentInOrder) {
  // A relative value is skipped rather than used. The result is empty when no base is absolute, or
  // when the identifier is empty, contains a separator or would leave the base folder.
  const ContainerCase cases[] = {
      {{"/fixed", "/xdg", "/home/u"}, "com.example.quill", "/fixed", "fixed home wins"},
      {{"", "/xdg", "/home/u"}, "com.example.quill", "/xdg/com.example.quill", "XDG data home"},
      {{"", "", "/home/u"},
       "com.example.quill",
       "/home/u/.local/share/com.example.quill",
       "default data home"},
      {{"relative", "also/relative", "/home/u"},
       "app",
       "/home/u/.local/share/app",
       "relative values are ignored"},
      {{"", "", ""}, "app", "", "no base at all"},
      {{"", "", "/home/u"}, "../escape", "", "identifier that leaves the folder"},
      {{"", "", "/home/u"}, "a/b", "", "identifier with a separator"},
      {{"", "", "/home/u"}, "", "", "empty identifier"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(appContainerPath(c.environment, c.identifier).string(), c.expected) << c.what;
  }
}

TEST(AppContainerTest, IdentifierComesFromTheInfoDictionaryWhenUsable) {
  quillstep::testing::TemporaryFolder folder;
  // The helper writes Info.plist only for a non-null identifier, so "plain" is a bundle without
  // one.
  auto bundleWith = [&](const std::string& name, id identifier) {
    const auto path = folder.path() / name;
    std::filesystem::create_directory(path);
    if (identifier) {
      writePropertyListFile(path / "Info.plist",
                            std::make_shared<const NSDictionary>(
                                NSDictionary::Storage{{"CFBundleIdentifier", identifier}}),
                            nullptr);
    }
    return NSBundle(path);
  };
  auto text = [](const std::string& value) { return std::make_shared<const NSString>(value); };

  EXPECT_EQ(appBundleIdentifier(bundleWith("named", text("com.example.quill")), "exe"),
            "com.example.quill");
  // The executable name is used when the key is missing, is not a string, or would not be a safe
  // single path component.
  EXPECT_EQ(appBundleIdentifier(bundleWith("plain", nullptr), "exe"), "exe");
  EXPECT_EQ(appBundleIdentifier(bundleWith("number", NSNumber::numberWithLongLong(1)), "exe"),
            "exe");
  EXPECT_EQ(appBundleIdentifier(bundleWith("slash", text("../../etc")), "exe"), "exe");
  EXPECT_EQ(appBundleIdentifier(bundleWith("dots", text("..")), "exe"), "exe");
}

}  // namespace
}  // namespace foundation
