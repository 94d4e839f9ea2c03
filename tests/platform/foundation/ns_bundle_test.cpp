/*
 * Tests NSBundle against a temporary folder. It covers reading Info.plist in XML or binary form
 * into a dictionary, and answering null when the file is missing, broken, damaged or has no
 * dictionary at its root. It also checks that the first result is kept and reused, and that
 * resource names resolve only to regular files directly in the bundle folder. Helpers build a
 * two-key dictionary and write it either through writePropertyListFile or as binary through
 * plist_to_bin. The last test checks that mainBundle is one shared object for the folder of the
 * running executable.
 */
#include "foundation/ns_bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "binary_plist_bytes.h"
#include "foundation/property_list.h"
#include "support/app_process.h"

namespace foundation {
namespace {

using quillstep::testing::TemporaryFolder;

id text(const std::string& value) { return std::make_shared<const NSString>(value); }

id sampleInfo() {
  return std::make_shared<const NSDictionary>(
      NSDictionary::Storage{{"CFBundleShortVersionString", text("1.4.0")},
                            {"CFBundleIdentifier", text("com.example.quill")}});
}

// Converts the object to a plist tree, serialises it to binary, writes the bytes, and frees the
// buffer with std::free.
void writeBinaryPlist(const std::filesystem::path& file, const id& object) {
  PlistPtr tree = plistFromObject(object);
  char* binary = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(tree.get(), &binary, &length);
  std::ofstream(file, std::ios::binary).write(binary, length);
  std::free(binary);
}

class NSBundleTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  // Built from the folder member declared just above it, so the two members must keep this order.
  NSBundle bundle{folder.path()};
};

TEST_F(NSBundleTest, ReadsAnXMLInfoDictionary) {
  ASSERT_TRUE(writePropertyListFile(folder.path() / "Info.plist", sampleInfo(), nullptr));
  auto info = bundle.infoDictionary();
  ASSERT_TRUE(info);
  EXPECT_EQ(as<NSString>(info->objectForKey("CFBundleShortVersionString"))->UTF8String(), "1.4.0");
  EXPECT_EQ(as<NSString>(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"))->UTF8String(),
            "com.example.quill");
  // A key absent from the dictionary answers null rather than failing.
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), nullptr);
}

TEST_F(NSBundleTest, ReadsABinaryInfoDictionary) {
  writeBinaryPlist(folder.path() / "Info.plist", sampleInfo());
  EXPECT_EQ(
      as<NSString>(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"))->UTF8String(),
      "1.4.0");
}

TEST_F(NSBundleTest, InfoDictionaryIsNullWhenMissingBrokenOrNoDictionary) {
  EXPECT_EQ(bundle.infoDictionary(), nullptr);
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), nullptr);

  NSBundle broken(folder.path() / "broken");
  std::filesystem::create_directory(folder.path() / "broken");
  // An unclosed dict, so parsing fails and the answer is null rather than a partial dictionary.
  std::ofstream(folder.path() / "broken" / "Info.plist") << "<plist><dict>";
  EXPECT_EQ(broken.infoDictionary(), nullptr);

  NSBundle array(folder.path() / "array");
  ASSERT_TRUE(writePropertyListFile(folder.path() / "array" / "Info.plist",
                                    std::make_shared<const NSArray>(), nullptr));
  // A well-formed plist whose root is an array is also refused; only a dictionary root counts.
  EXPECT_EQ(array.infoDictionary(), nullptr);
}

// Bytes that once took the process down behave as a missing Info.plist.
TEST_F(NSBundleTest, InfoDictionaryIsNullWhenDamaged) {
  // One binary dictionary whose key holds a NUL, and one XML file nesting arrays 100000 levels
  // deep. Each must come back as null.
  const std::pair<const char*, std::string> damaged[] = {
      {"key with a NUL", testing::binaryDictionaryWithKey(std::u16string(u"CFBundle\0Name", 13))},
      {"nesting 100000 deep", testing::xmlNestedArrays(100000)},
  };
  for (const auto& [what, bytes] : damaged) {
    const auto folderOfBundle = folder.path() / what;
    std::filesystem::create_directory(folderOfBundle);
    std::ofstream(folderOfBundle / "Info.plist", std::ios::binary) << bytes;
    EXPECT_EQ(NSBundle(folderOfBundle).infoDictionary(), nullptr) << what;
  }
}

TEST_F(NSBundleTest, InfoDictionaryIsReadOnce) {
  ASSERT_TRUE(writePropertyListFile(folder.path() / "Info.plist", sampleInfo(), nullptr));
  auto first = bundle.infoDictionary();
  // Removing the file afterwards shows that the second call answers the kept object without
  // reading the disk again.
  std::filesystem::remove(folder.path() / "Info.plist");
  EXPECT_EQ(bundle.infoDictionary(), first);  // the very same dictionary
}

TEST_F(NSBundleTest, FindsRegularFilesInTheBundleFolderOnly) {
  std::ofstream(folder.path() / "main.jsbundle") << "bundle";
  std::ofstream(folder.path() / "README") << "text";
  std::filesystem::create_directory(folder.path() / "assets.jsbundle");
  std::filesystem::create_directory(folder.path() / "sub");
  std::ofstream(folder.path() / "sub" / "inner.jsbundle") << "inner";
  // The link points at a regular file, and the lookup accepts it, so the regular-file check
  // follows the link.
  std::filesystem::create_symlink(folder.path() / "main.jsbundle", folder.path() / "link.jsbundle");

  auto url = bundle.URLForResourceWithExtension("main", "jsbundle");
  ASSERT_TRUE(url);
  EXPECT_TRUE(url->isFileURL());
  EXPECT_EQ(url->path(), (folder.path() / "main.jsbundle").string());
  // An empty extension looks up the bare name.
  EXPECT_TRUE(bundle.URLForResourceWithExtension("README", ""));
  EXPECT_TRUE(bundle.URLForResourceWithExtension("link", "jsbundle"));

  EXPECT_EQ(bundle.URLForResourceWithExtension("missing", "jsbundle"), nullptr);
  EXPECT_EQ(bundle.URLForResourceWithExtension("assets", "jsbundle"), nullptr);  // a folder
  // A slash in the name, an empty name, a path in the extension, or an embedded NUL all answer
  // null.
  EXPECT_EQ(bundle.URLForResourceWithExtension("sub/inner", "jsbundle"), nullptr);
  EXPECT_EQ(bundle.URLForResourceWithExtension("", "jsbundle"), nullptr);
  EXPECT_EQ(bundle.URLForResourceWithExtension("inner", "/../sub/inner.jsbundle"), nullptr);
  // 15 bytes whose first 13 name main.jsbundle. A lookup cut at the NUL would find that file, so
  // null shows the whole string is used.
  EXPECT_EQ(bundle.URLForResourceWithExtension(std::string("main.jsbundle\0x", 15), ""), nullptr);
}

TEST(NSBundleMainTest, IsTheFolderOfTheRunningExecutable) {
  auto main = NSBundle::mainBundle();
  ASSERT_TRUE(main);
  EXPECT_EQ(main, NSBundle::mainBundle());
  // The bundle path is the folder of the file that /proc/self/exe links to.
  EXPECT_EQ(main->bundlePath(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace foundation
