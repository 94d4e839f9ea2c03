/*
 * Tests NSFileManager, built around a container folder. URLsForDirectoryInDomains answers only the
 * Documents folder for the user domain and creates it. fileExistsAtPath follows links, while
 * attributesOfItemAtPathError describes the item itself. removeItemAtURLError deletes whole trees
 * without following links, either inside them or on the way to them. Each test gets a fresh
 * temporary folder with the container below it, builds files and links there with std::filesystem,
 * and compares them with what the manager answers. One test counts recorded system calls to pin
 * down how often the disk is looked at.
 */
#include "foundation/ns_file_manager.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "support/app_process.h"
#include "support/system_calls_of_child.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using quillstep::testing::TemporaryFolder;

void writeFile(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file in binary mode; a missing file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr auto kDocuments = NSSearchPathDirectory::NSDocumentDirectory;
constexpr auto kUser = NSSearchPathDomainMask::NSUserDomainMask;

class NSFileManagerTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  // Built from the folder member above it, so the declaration order of the two members matters.
  NSFileManager manager{folder.path() / "container"};
};

TEST_F(NSFileManagerTest, DocumentsFolderIsCreatedInTheContainer) {
  const auto urls = manager.URLsForDirectoryInDomains(kDocuments, kUser);
  ASSERT_EQ(urls.size(), 1u);
  const auto documents = folder.path() / "container" / "Documents";
  EXPECT_EQ(urls[0]->path(), documents.string());
  // The trailing slash marks a directory URL.
  EXPECT_EQ(urls[0]->absoluteString().back(), '/');  // a directory URL
  EXPECT_TRUE(fs::is_directory(documents));

  // Asking again answers the same folder and keeps what is in it.
  writeFile(documents / "kept", "x");
  // A mask with all sixteen low bits set still includes the user domain and answers the same path.
  EXPECT_EQ(
      manager.URLsForDirectoryInDomains(kDocuments, NSSearchPathDomainMask{0xffff}).at(0)->path(),
      documents.string());
  EXPECT_TRUE(fs::exists(documents / "kept"));
}

TEST_F(NSFileManagerTest, OtherDirectoriesAndDomainsAnswerNothing) {
  // Directory values other than Documents, a mask without the user bit, an empty mask and an empty
  // container path each answer an empty list.
  EXPECT_TRUE(manager.URLsForDirectoryInDomains(NSSearchPathDirectory{1}, kUser).empty());
  EXPECT_TRUE(manager.URLsForDirectoryInDomains(NSSearchPathDirectory{13}, kUser).empty());
  EXPECT_TRUE(manager.URLsForDirectoryInDomains(kDocuments, NSSearchPathDomainMask{2}).empty());
  EXPECT_TRUE(manager.URLsForDirectoryInDomains(kDocuments, NSSearchPathDomainMask{0}).empty());
  EXPECT_TRUE(NSFileManager("").URLsForDirectoryInDomains(kDocuments, kUser).empty());
}

TEST_F(NSFileManagerTest, DocumentsThatCannotBeCreatedAnswerNothing) {
  // A regular file where the container should be means Documents cannot be created. The answer is
  // empty rather than a path that is not a folder.
  writeFile(folder.path() / "blocked", "a file where the container should be");
  NSFileManager blocked(folder.path() / "blocked");
  EXPECT_TRUE(blocked.URLsForDirectoryInDomains(kDocuments, kUser).empty());
  // A file in the Documents folder's place, and a link there to one.
  fs::create_directories(folder.path() / "container");
  writeFile(folder.path() / "container" / "Documents", "a file");
  EXPECT_TRUE(manager.URLsForDirectoryInDomains(kDocuments, kUser).empty());
  fs::create_directories(folder.path() / "linked");
  // Documents in the linked container is a link to a file. The empty answer shows that such a link
  // is not taken as the folder.
  fs::create_symlink(folder.path() / "container" / "Documents",
                     folder.path() / "linked" / "Documents");
  EXPECT_TRUE(
      NSFileManager(folder.path() / "linked").URLsForDirectoryInDomains(kDocuments, kUser).empty());
}

// The bundle choice asks for the documents folder, then whether its bundle exists and how
// large it is: one look at the disk for each.
TEST_F(NSFileManagerTest, TheChoicesQuestionsTakeOneLookEach) {
  const auto documents = folder.path() / "container" / "Documents";
  fs::create_directories(documents);
  writeFile(documents / "index.bundle", "x");
  // The second callable asks all three questions. Each recorded call carries a path, which is
  // filtered below; an empty result fails the ASSERT.
  const auto calls = quillstep::testing::systemCallsOf(
      [] {},
      [&] {
        const auto bundle = (documents / "index.bundle").string();
        return manager.URLsForDirectoryInDomains(kDocuments, kUser).size() == 1 &&
               manager.fileExistsAtPath(bundle) &&
               manager.attributesOfItemAtPathError(bundle, nullptr);
      });
  ASSERT_TRUE(calls);
  // Only the looks at the container count: a sanitizer's runtime makes calls of its own.
  const auto looks = std::count_if(calls->begin(), calls->end(), [&](const auto& call) {
    // A call counts only when its path lies under the temporary folder.
    return call.path.starts_with(folder.path().string());
  });
  // Three calls: one for the Documents folder, one for the existence check, one for the
  // attributes.
  EXPECT_EQ(looks, 3);
}

TEST_F(NSFileManagerTest, FileExistsFollowsLinks) {
  writeFile(folder.path() / "file", "x");
  fs::create_symlink(folder.path() / "file", folder.path() / "link");
  fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");

  EXPECT_TRUE(manager.fileExistsAtPath((folder.path() / "file").string()));
  // A directory counts as existing, not only regular files.
  EXPECT_TRUE(manager.fileExistsAtPath(folder.path().string()));
  EXPECT_TRUE(manager.fileExistsAtPath((folder.path() / "link").string()));
  // A link whose target is missing answers false, since the check follows the link.
  EXPECT_FALSE(manager.fileExistsAtPath((folder.path() / "dangling").string()));
  EXPECT_FALSE(manager.fileExistsAtPath((folder.path() / "missing").string()));
  EXPECT_FALSE(manager.fileExistsAtPath(""));
  // The text before the NUL names an existing item, but the path as a whole does not.
  EXPECT_FALSE(manager.fileExistsAtPath(folder.path().string() + std::string("\0/x", 3)));
}

TEST_F(NSFileManagerTest, AttributesDescribeTheItemItself) {
  writeFile(folder.path() / "index.bundle", "12345");
  writeFile(folder.path() / "empty", "");
  // A relative link target. Its text length, 12 bytes, is what the link's own size must equal
  // later.
  fs::create_symlink("index.bundle", folder.path() / "link");
  NSError error;

  auto attributes =
      manager.attributesOfItemAtPathError((folder.path() / "index.bundle").string(), &error);
  ASSERT_TRUE(attributes);
  auto size = as<NSNumber>(attributes->objectForKey(NSFileSize));
  ASSERT_TRUE(size);
  EXPECT_EQ(std::get<std::uint64_t>(size->value()), 5u);
  EXPECT_EQ(as<NSString>(attributes->objectForKey(NSFileType))->UTF8String(), NSFileTypeRegular);
  struct stat info {};
  ASSERT_EQ(::stat((folder.path() / "index.bundle").c_str(), &info), 0);
  // The expected value shifts st_mtim to seconds since the reference date that NSDate(0)
  // describes, with the nanoseconds added as a fraction.
  EXPECT_DOUBLE_EQ(
      as<NSDate>(attributes->objectForKey(NSFileModificationDate))
          ->timeIntervalSinceReferenceDate(),
      static_cast<double>(info.st_mtim.tv_sec) - 978307200.0 + info.st_mtim.tv_nsec / 1e9);

  auto empty = manager.attributesOfItemAtPathError((folder.path() / "empty").string(), &error);
  EXPECT_EQ(std::get<std::uint64_t>(as<NSNumber>(empty->objectForKey(NSFileSize))->value()), 0u);

  auto directory = manager.attributesOfItemAtPathError(folder.path().string(), &error);
  EXPECT_EQ(as<NSString>(directory->objectForKey(NSFileType))->UTF8String(), NSFileTypeDirectory);

  // Unlike fileExistsAtPath, attributes come from the link itself. Its type is a symbolic link and
  // its size is the length of the target text.
  auto link = manager.attributesOfItemAtPathError((folder.path() / "link").string(), &error);
  EXPECT_EQ(as<NSString>(link->objectForKey(NSFileType))->UTF8String(), NSFileTypeSymbolicLink);
  EXPECT_EQ(std::get<std::uint64_t>(as<NSNumber>(link->objectForKey(NSFileSize))->value()),
            std::string("index.bundle").size());  // the link's own size
}

TEST_F(NSFileManagerTest, AttributesOfAMissingItemFail) {
  NSError error;
  EXPECT_EQ(manager.attributesOfItemAtPathError((folder.path() / "missing").string(), &error),
            nullptr);
  EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
  EXPECT_EQ(error.code, ENOENT);
  // The description holds the system's message for ENOENT.
  EXPECT_NE(error.localizedDescription.find("No such file"), std::string::npos);
}

TEST_F(NSFileManagerTest, RemovalTakesTheTreeButNeverWhatLinksPointAt) {
  const auto ota = folder.path() / "ota";
  const auto active = ota / "active";
  const auto outside = folder.path() / "outside";
  fs::create_directories(active / "deep" / "deeper");
  fs::create_directories(outside / "inner");
  writeFile(active / "index.bundle", "bundle");
  writeFile(active / "native-version.txt", "1.4.0");
  writeFile(active / "deep" / "deeper" / "file", "x");
  writeFile(outside / "keep.txt", "keep");
  writeFile(outside / "inner" / "keep.txt", "keep");
  // Links to a folder, to a file and to nothing sit inside the tree. Removal must delete the links
  // and leave their targets.
  fs::create_symlink(outside, active / "link-to-folder");
  fs::create_symlink(outside / "keep.txt", active / "deep" / "link-to-file");
  fs::create_symlink(folder.path() / "nowhere", active / "dangling");

  NSError error;
  // Made as a directory URL; the error text is printed if removal fails.
  ASSERT_TRUE(manager.removeItemAtURLError(*NSURL::fileURLWithPath(active.string(), true), &error))
      << error.localizedDescription;
  // Uses symlink_status, so a leftover link would still count as existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(active)));
  // Only the named item goes, not its parent.
  EXPECT_TRUE(fs::is_directory(ota));  // the parent stays
  EXPECT_EQ(readFile(outside / "keep.txt"), "keep");
  EXPECT_EQ(readFile(outside / "inner" / "keep.txt"), "keep");
}

TEST_F(NSFileManagerTest, RemovingALinkRemovesOnlyTheLink) {
  const auto target = folder.path() / "target";
  fs::create_directories(target);
  writeFile(target / "keep.txt", "keep");
  fs::create_symlink(target, folder.path() / "active");

  NSError error;
  // Removing a link to a folder deletes the link; the folder and its file stay.
  ASSERT_TRUE(manager.removeItemAtURLError(
      *NSURL::fileURLWithPath((folder.path() / "active").string()), &error));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "active")));
  EXPECT_EQ(readFile(target / "keep.txt"), "keep");
}

TEST_F(NSFileManagerTest, RemovalInsideTheContainerFollowsNoLinkOnTheWay) {
  const auto container = folder.path() / "container";
  const auto elsewhere = folder.path() / "elsewhere";
  fs::create_directories(elsewhere / "active");
  writeFile(elsewhere / "active" / "keep.txt", "keep");
  fs::create_directories(container / "Documents");
  // Documents/ota links out of the container, and Library links to Documents. Both paths below
  // therefore reach elsewhere/active through a link.
  fs::create_symlink(elsewhere, container / "Documents" / "ota");
  fs::create_symlink(container / "Documents", container / "Library");
  auto remove = [this](const fs::path& item, NSError* error) {
    return manager.removeItemAtURLError(*NSURL::fileURLWithPath(item.string(), true), error);
  };

  // A link right below the container, or deeper, is refused and its target stays.
  for (const auto& item :
       {container / "Documents" / "ota" / "active", container / "Library" / "ota" / "active"}) {
    SCOPED_TRACE(item.string());
    NSError error;
    EXPECT_FALSE(remove(item, &error));
    EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
    // Either ENOTDIR or ELOOP is accepted for a link met on the way.
    EXPECT_TRUE(error.code == ENOTDIR || error.code == ELOOP) << error.localizedDescription;
    EXPECT_EQ(readFile(elsewhere / "active" / "keep.txt"), "keep");
  }

  // Through real folders the item goes; a way that climbs back up with ".." is refused.
  fs::remove(container / "Documents" / "ota");
  fs::create_directories(container / "Documents" / "ota" / "active");
  NSError error;
  // A path with ".." is refused with EINVAL, even though it names the same real folder.
  EXPECT_FALSE(remove(container / "Documents" / "ota" / ".." / "ota" / "active", &error));
  EXPECT_EQ(error.code, EINVAL);
  ASSERT_TRUE(remove(container / "Documents" / "ota" / "active", &error))
      << error.localizedDescription;
  EXPECT_FALSE(fs::exists(container / "Documents" / "ota" / "active"));
  // The parent ota stays after its child is removed.
  EXPECT_TRUE(fs::is_directory(container / "Documents" / "ota"));
}

TEST_F(NSFileManagerTest, RemovalFailuresAreReported) {
  NSError error;
  EXPECT_FALSE(manager.removeItemAtURLError(
      *NSURL::fileURLWithPath((folder.path() / "missing").string()), &error));
  EXPECT_EQ(error.code, ENOENT);
  EXPECT_FALSE(error.localizedDescription.empty());

  // A path cut short at a NUL would name "victim" itself; it must not be removed.
  fs::create_directory(folder.path() / "victim");
  // %00 is a percent-encoded NUL followed by one more component. The refusal carries EINVAL and
  // the folder stays.
  auto url = NSURL::URLWithString(
      NSURL::fileURLWithPath((folder.path() / "victim").string())->absoluteString() + "%00/x");
  ASSERT_TRUE(url);
  EXPECT_FALSE(manager.removeItemAtURLError(*url, &error));
  EXPECT_EQ(error.code, EINVAL);
  EXPECT_TRUE(fs::is_directory(folder.path() / "victim"));

  // A URL that is not a file URL is refused too.
  EXPECT_FALSE(
      manager.removeItemAtURLError(*NSURL::URLWithString("https://example.com/tmp"), &error));
}

}  // namespace
}  // namespace foundation
