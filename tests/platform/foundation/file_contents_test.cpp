/*
 * Checks readRegularFile, which reads a file into a string or a FileBytes buffer under
 * FileReadOptions: an optional byte limit, and whether a link as the last path component is
 * followed. Each table case gives a path, the options, and either the expected content or the
 * errno a refusal must carry. On a refusal the output must stay untouched, and the NSError must be
 * in the POSIX domain with the path in its text. Two more tests use /proc files that report size 0
 * yet hold bytes, so the limit must be enforced by the read itself and not only by a size taken
 * beforehand.
 */
#include "foundation/file_contents.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/file_call_error.h"
#include "support/app_process.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using quillstep::testing::TemporaryFolder;

TEST(ReadRegularFileTest, HonoursTheSizeLimitAndTheLinkOption) {
  TemporaryFolder folder;
  const fs::path& root = folder.path();
  std::ofstream(root / "small.txt") << "1.4.0";
  std::ofstream(root / "secret.txt") << "root:x:0:0";
  fs::create_symlink(root / "secret.txt", root / "link.txt");
  fs::create_directory(root / "real");
  std::ofstream(root / "real/stamp.txt") << "1.4.0";
  fs::create_directory_symlink(root / "real", root / "linked-folder");

  // Leaves the size unbounded and refuses only a link in the last component. Links in earlier
  // components are still followed, as the last case shows.
  const FileReadOptions noFollow{.sizeLimit = std::nullopt, .followLastLink = false};
  struct Case {
    const char* what;
    fs::path path;
    FileReadOptions options;
    std::optional<std::string> content;  // absent: refused with errnum
    int errnum = 0;
  };
  // small.txt holds five bytes, so a limit of 5 reads it and a limit of 4 refuses it with EFBIG.
  // The limit is an inclusive maximum.
  const Case cases[] = {
      {"small, no options", root / "small.txt", {}, "1.4.0"},
      {"exactly at the limit", root / "small.txt", {.sizeLimit = 5}, "1.4.0"},
      {"over the limit", root / "small.txt", {.sizeLimit = 4}, std::nullopt, EFBIG},
      {"empty file, zero limit", root / "empty.txt", {.sizeLimit = 0}, ""},
      {"a link, not followed", root / "link.txt", noFollow, std::nullopt, ELOOP},
      {"a link, followed by default", root / "link.txt", {}, "root:x:0:0"},
      {"a linked folder above, followed", root / "linked-folder/stamp.txt", noFollow, "1.4.0"},
  };
  // empty.txt only needs to exist by the time the loop reads it; the table holds just its path.
  std::ofstream(root / "empty.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A sentinel: a refused read must leave the output string as it was, neither half-filled nor
    // cleared.
    std::string content = "untouched";
    NSError error;
    const bool read = readRegularFile(c.path.string(), &content, &error, c.options);
    if (c.content) {
      EXPECT_TRUE(read) << error.localizedDescription;
      EXPECT_EQ(content, *c.content);
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(content, "untouched");
      EXPECT_EQ(error.domain, NSPOSIXErrorDomain);
      EXPECT_EQ(error.code, c.errnum);
      EXPECT_NE(error.localizedDescription.find(c.path.string()), std::string::npos);
    }
  }
}

// A file that grows after its size was taken is bounded by the read itself. A kernel
// file whose size reads as 0 but which holds more shows that without a race.
TEST(ReadRegularFileTest, NeverReadsMoreThanOneBytePastTheLimit) {
  const char* const grown = "/proc/self/status";
  std::string whole;
  NSError error;
  // Skips unless the file reads fully past 16 bytes and also reports size 0. Only that setup would
  // let an oversized read through a check that looks at the size alone.
  if (!readRegularFile(grown, &whole, &error) || whole.size() <= 16 || fs::file_size(grown) != 0) {
    GTEST_SKIP() << "no kernel file of size 0 with content here";
  }
  std::string content;
  // With a 16-byte limit the read must fail with EFBIG, even though the size taken first was 0.
  EXPECT_FALSE(readRegularFile(grown, &content, &error, {.sizeLimit = 16}));
  EXPECT_EQ(error.code, EFBIG);
}

// The buffer read straight into holds exactly the file's bytes, also past a size that
// read as too small (a kernel file of size 0 with content) and through its limit.
TEST(ReadRegularFileTest, FileBytesHoldWhatTheTextReadHolds) {
  TemporaryFolder folder;
  const fs::path bundle = folder.path() / "main.jsbundle";
  // 23 bytes with an embedded NUL. A reader that stopped at the first NUL, or took C-string
  // lengths, would lose the second statement.
  const std::string source("var a = 1;\n\0var b = 2;\n", 23);
  std::ofstream(bundle) << source;
  // /proc/self/cmdline reports size 0 but holds the argument list, so the buffer must grow past
  // the size read first.
  for (const fs::path& path : {bundle, fs::path("/proc/self/cmdline")}) {
    SCOPED_TRACE(path.string());
    std::string text;
    FileBytes bytes;
    NSError error;
    ASSERT_TRUE(readRegularFile(path.string(), &text, &error)) << error.localizedDescription;
    ASSERT_TRUE(readRegularFile(path.string(), &bytes, &error)) << error.localizedDescription;
    // Both overloads must agree byte for byte on the same file.
    EXPECT_EQ(bytes.view(), text);
  }
  FileBytes bytes;
  NSError error;
  // One byte below the 23-byte length is refused; the exact length is accepted.
  EXPECT_FALSE(readRegularFile(bundle.string(), &bytes, &error, {.sizeLimit = 22}));
  EXPECT_EQ(error.code, EFBIG);
  EXPECT_TRUE(readRegularFile(bundle.string(), &bytes, &error, {.sizeLimit = 23}));
  EXPECT_EQ(bytes.view(), source);
}

}  // namespace
}  // namespace foundation
