/*
 * Tests the text helpers. isValidUTF8 is run on well-formed and ill-formed byte sequences, and the
 * whitespace-and-newline set is checked against a fixed list and against ICU's data for every code
 * point. Trimming with that set and canonical equivalence are covered next. TextFileTest writes
 * files into a temporary folder and reads them back through stringWithContentsOfURLEncodingError.
 * Filesystem failures must carry POSIX codes; bytes that are not valid UTF-8 must give a
 * Cocoa-domain code.
 */
#include "foundation/ns_string.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unicode/uchar.h>

#include <fstream>

#include "foundation/file_call_error.h"
#include "support/app_process.h"

namespace foundation {
namespace {

using quillstep::testing::TemporaryFolder;

struct UTF8Case {
  std::string bytes;
  bool valid;
  const char* what;
};

TEST(IsValidUTF8Test, AcceptsOnlyWellFormedText) {
  // Well-formed means shortest encodings only, no surrogates, nothing above U+10FFFF and no
  // cut-off sequence. U+0000 inside the text is valid, so the length comes from the string and not
  // from a terminator.
  const UTF8Case cases[] = {
      {"", true, "empty"},
      {"1.4.0", true, "ASCII"},
      {"caf\xC3\xA9", true, "two bytes"},
      {"\xE2\x80\x94", true, "three bytes (em dash)"},
      {"\xF0\x9F\x98\x80", true, "four bytes"},
      {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
      {"\xEF\xBB\xBF", true, "byte-order mark"},
      {std::string("a\0b", 3), true, "U+0000"},
      {"\xC0\xAF", false, "overlong '/'"},
      {"\xC1\xBF", false, "overlong two bytes"},
      {"\xE0\x80\xAF", false, "overlong three bytes"},
      {"\xF0\x80\x80\xAF", false, "overlong four bytes"},
      {"\xED\xA0\x80", false, "surrogate U+D800"},
      {"\xED\xBF\xBF", false, "surrogate U+DFFF"},
      {"\xF4\x90\x80\x80", false, "U+110000"},
      {"\xF5\x80\x80\x80", false, "lead byte past U+10FFFF"},
      {"\xC3", false, "cut off after the lead byte"},
      {"\xE2\x80", false, "cut off three-byte sequence"},
      {"ok\xF0\x9F\x98", false, "cut off at the end"},
      {"\x80", false, "lone continuation byte"},
      {"\xFF", false, "never a UTF-8 byte"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUTF8(c.bytes), c.valid) << c.what;
  }
}

TEST(NSCharacterSetTest, WhitespaceAndNewlineHoldsExactlyTheSeparators) {
  const auto& set = NSCharacterSet::whitespaceAndNewlineCharacterSet();
  for (char32_t member :
       {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000',
        U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
    EXPECT_TRUE(set.characterIsMember(member)) << std::hex << static_cast<unsigned>(member);
  }
  // Neighbours of members, zero-width format characters and 0x110000, which is past the Unicode
  // range, are not members.
  for (char32_t other : {U'a', U'0', U'\u0008', U'\u000E', U'\u001F', U'\u0084', U'\u180E',
                         U'\u200B', U'\u2060', U'\uFEFF', static_cast<char32_t>(0x110000)}) {
    EXPECT_FALSE(set.characterIsMember(other)) << std::hex << static_cast<unsigned>(other);
  }
}

// The set is a fixed table; it must match the character data of the ICU linked in.
TEST(NSCharacterSetTest, WhitespaceAndNewlineMatchesICUForEveryCodePoint) {
  const auto& set = NSCharacterSet::whitespaceAndNewlineCharacterSet();
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    // ICU's view: the controls 0x09 to 0x0D, U+0085, and every code point in general category Z.
    const bool expected =
        (c >= 0x09 && c <= 0x0D) || c == 0x85 || (U_GET_GC_MASK(c) & U_GC_Z_MASK) != 0;
    // ADD_FAILURE, unlike an ASSERT, keeps going over all 1114112 code points and reports each
    // mismatch by its hex value.
    if (set.characterIsMember(static_cast<char32_t>(c)) != expected) {
      ADD_FAILURE() << "U+" << std::hex << c << " should " << (expected ? "" : "not ")
                    << "be a member";
    }
  }
}

struct TrimCase {
  std::string text;
  std::string expected;
};

TEST(NSStringTest, TrimmingRemovesTheSetOnlyAtBothEnds) {
  // Trimming stops at the first non-member from each end. A leading BOM shields the text behind it
  // while the trailing newline still goes, and an all-whitespace text becomes empty.
  const TrimCase cases[] = {
      {"1.4.0", "1.4.0"},
      {"1.4.0\n", "1.4.0"},
      {"\t 1.4.0 \r\n", "1.4.0"},
      {"\xC2\x85"
       "1.4.0\xC2\xA0",
       "1.4.0"},  // U+0085, U+00A0
      {"\xE2\x80\xA8"
       "1.4.0\xE3\x80\x80",
       "1.4.0"},                     // U+2028, U+3000
      {" a b\tc\nd ", "a b\tc\nd"},  // inside stays
      {"\xEF\xBB\xBF"
       "1.4.0\n",
       "\xEF\xBB\xBF"
       "1.4.0"},  // U+FEFF is no whitespace
      {"\xE2\x80\x8B"
       "1.4.0",
       "\xE2\x80\x8B"
       "1.4.0"},  // nor is U+200B
      {" \n\t ", ""},
      {"", ""},
      {" x \xFF ", "x \xFF"},  // an ill-formed byte is kept like any other character
  };
  const auto& set = NSCharacterSet::whitespaceAndNewlineCharacterSet();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString(c.text).stringByTrimmingCharactersInSet(set).UTF8String(), c.expected);
  }
}

struct EquivalenceCase {
  std::string a;
  std::string b;
  bool equivalent;
  const char* what;
};

TEST(IsCanonicallyEquivalentTest, ComparesUpToCanonicalEquivalenceOnly) {
  // Only canonical forms count: precomposed and decomposed forms match, but compatibility forms,
  // case and a leading BOM do not. Ill-formed bytes are compared as they are and never treated as
  // U+FFFD.
  const EquivalenceCase cases[] = {
      {"1.4.0", "1.4.0", true, "same text"},
      {"caf\xC3\xA9", "cafe\xCC\x81", true, "precomposed and decomposed e acute"},
      {"\xC3\x85", "\xE2\x84\xAB", true, "A ring and the angstrom sign"},
      {"1.4", "1.4.0", false, "missing final component"},
      {"1.4.0-RC", "1.4.0-rc", false, "letter case"},
      {"v1.4.0", "1.4.0", false, "leading letter"},
      {"\xEF\xAC\x81", "fi", false, "compatibility-only ligature"},
      {"\xEF\xBB\xBF"
       "1.4.0",
       "1.4.0", false, "byte-order mark"},
      {"\xFF", "\xFE", false, "different ill-formed bytes"},
      {"\xFF", "\xEF\xBF\xBD", false, "ill-formed byte and U+FFFD"},
      {"\xFF", "\xFF", true, "the same ill-formed bytes"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isCanonicallyEquivalent(c.a, c.b), c.equivalent) << c.what;
    // Both argument orders are checked, so the answer must not depend on which side is which.
    EXPECT_EQ(isCanonicallyEquivalent(c.b, c.a), c.equivalent) << c.what;
  }
}

class TextFileTest : public ::testing::Test {
 protected:
  std::shared_ptr<const NSString> read(const std::string& name, NSError* error) {
    // Reads through a file URL built from the folder path, so names with a space or # must survive
    // the URL round trip.
    return stringWithContentsOfURLEncodingError(
        *NSURL::fileURLWithPath((folder.path() / name).string()),
        NSStringEncoding::NSUTF8StringEncoding, error);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  TemporaryFolder folder;
};

TEST_F(TextFileTest, ReadsTheWholeFileAsItStands) {
  write("native-version.txt", " 1.4.0\n");
  write("empty.txt", "");
  write("bom.txt",
        "\xEF\xBB\xBF"
        "1.4.0\n");
  write("name with space#.txt", "caf\xC3\xA9");
  NSError error;
  // Contents come back unchanged: no trimming, and a leading BOM is kept.
  EXPECT_EQ(read("native-version.txt", &error)->UTF8String(), " 1.4.0\n");
  EXPECT_EQ(read("empty.txt", &error)->UTF8String(), "");
  EXPECT_EQ(read("bom.txt", &error)->UTF8String(),
            "\xEF\xBB\xBF"
            "1.4.0\n");  // mark kept
  EXPECT_EQ(read("name with space#.txt", &error)->UTF8String(), "caf\xC3\xA9");
}

TEST_F(TextFileTest, FailsForMissingUnreadableOrNonUTF8Files) {
  write("overlong.txt", "1.4\xC0\xAF");
  write("surrogate.txt", "\xED\xA0\x80");
  write("latin1.txt", "caf\xE9");
  std::filesystem::create_directory(folder.path() / "folder");
  // A FIFO with no writer, where a plain open for reading would block. Reading it checks that
  // non-regular files are refused.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);

  struct FailureCase {
    std::string name;
    std::string domain;
    std::int64_t code;
  };
  // Filesystem failures report the errno in the POSIX domain. A readable file whose bytes are not
  // UTF-8 reports NSFileReadInapplicableStringEncodingError in the Cocoa domain.
  const FailureCase cases[] = {
      {"missing.txt", NSPOSIXErrorDomain, ENOENT},
      {"folder", NSPOSIXErrorDomain, EISDIR},
      {"fifo", NSPOSIXErrorDomain, EINVAL},  // refused without waiting for a writer
      {"overlong.txt", NSCocoaErrorDomain, NSFileReadInapplicableStringEncodingError},
      {"surrogate.txt", NSCocoaErrorDomain, NSFileReadInapplicableStringEncodingError},
      {"latin1.txt", NSCocoaErrorDomain, NSFileReadInapplicableStringEncodingError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NSError error;
    EXPECT_EQ(read(c.name, &error), nullptr);
    EXPECT_EQ(error.domain, c.domain);
    EXPECT_EQ(error.code, c.code);
    EXPECT_FALSE(error.localizedDescription.empty());
  }
  EXPECT_EQ(read("missing.txt", nullptr), nullptr);  // the error is optional
}

}  // namespace
}  // namespace foundation
