/*
 * Checks the helpers that fit a value on one log line: cutToByteLimit shortens text without
 * splitting a multibyte character and marks how many bytes it dropped, and escapeForOneLine writes
 * controls and bytes that are not well-formed text as escapes.
 */
#include "foundation/one_line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

TEST(CutToByteLimitTest, CutsBetweenCharactersAndMarksTheCut) {
  const std::string e = "\xC3\xA9";         // é, two bytes
  const std::string euro = "\xE2\x82\xAC";  // €, three bytes
  struct Case {
    const char* what;
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  // For "1234567" plus a two-byte character at limit 8, the character would end at byte 9, so the
  // cut falls at 7 and the marker counts 2 bytes; the marker itself is not held to the limit.
  const Case cases[] = {
      {"short", "1.4.0", 8, "1.4.0"},
      {"exactly at the limit", "12345678", 8, "12345678"},
      {"one over", "123456789", 8, "12345678\u2026[cut, 1 bytes]"},
      {"a character across the limit", "1234567" + e, 8, "1234567\u2026[cut, 2 bytes]"},
      {"a character ending at the limit", "123456" + e + "x", 8,
       "123456" + e + "\u2026[cut, 1 bytes]"},
      {"a three-byte character across", "123456" + euro, 8, "123456\u2026[cut, 3 bytes]"},
      {"ill-formed bytes are cut one by one", "1234567\xFF\xFE", 8,
       "1234567\xFF\u2026[cut, 1 bytes]"},
      {"zero limit", "abc", 0, "\u2026[cut, 3 bytes]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cutToByteLimit(c.text, c.limit), c.expected);
  }
  // The one-argument form cuts at kMaxLineValueBytes, and the marker counts the whole remainder.
  const std::string huge(10 * 1024 * 1024, 'x');
  EXPECT_EQ(cutToByteLimit(huge), std::string(kMaxLineValueBytes, 'x') + "\u2026[cut, " +
                                      std::to_string(huge.size() - kMaxLineValueBytes) + " bytes]");
}

TEST(EscapeForOneLineTest, WritesOutControlsAndBytesThatAreNoText) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Tab stays as it is; other controls, C1 sequences, overlong and surrogate forms and cut-off
  // sequences are escaped byte by byte in uppercase hex.
  const Case cases[] = {
      {"line\nfeed\rreturn", "line\\nfeed\\rreturn"},
      {std::string("nul\0bell\a esc\x1b[31m del\x7f", 23),
       "nul\\x00bell\\x07 esc\\x1B[31m del\\x7F"},
      {"tab\tstays", "tab\tstays"},
      {"caf\xC3\xA9 \u2014 \xF0\x9F\x98\x80", "caf\xC3\xA9 \u2014 \xF0\x9F\x98\x80"},
      {"C1 \xC2\x85 \xC2\x9B", "C1 \\xC2\\x85 \\xC2\\x9B"},
      {"latin1 caf\xE9!", "latin1 caf\\xE9!"},
      {"overlong \xC0\xAF surrogate \xED\xA0\x80", "overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80"},
      {"cut off \xE2\x82", "cut off \\xE2\\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(escapeForOneLine(c.text), c.expected);
  }
}

}  // namespace
}  // namespace foundation
