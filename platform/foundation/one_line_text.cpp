/*
 * Bounds and escapes outside text so that it fits on one line. Both functions walk the bytes as
 * UTF-8 code points with ICU's U8_NEXT. That way a cut always falls between two characters, and
 * each byte of an ill-formed sequence is handled as a unit of its own.
 */
#include "foundation/one_line_text.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

namespace foundation {

std::string cutToByteLimit(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::size_t kept = 0;
  // An ill-formed sequence counts as one unit, like a character.
  for (std::int64_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // i is the end of the unit just read. Once i passes maxBytes the unit would not fit whole, so
    // kept stays at the last boundary. Example: "aé" (3 bytes) with maxBytes 2 keeps "a" and
    // reports 2 bytes cut.
    if (static_cast<std::size_t>(i) > maxBytes) break;
    kept = static_cast<std::size_t>(i);
  }
  return std::string(text.substr(0, kept)) + "\u2026[cut, " + std::to_string(text.size() - kept) +
         " bytes]";
}

std::string escapeForOneLine(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  for (std::int64_t i = 0; i < length;) {
    const std::int64_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c < 0 || (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) {
      for (std::int64_t j = start; j < i; ++j) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", bytes[j]);
        escaped += code;
      }
    } else {
      // Well-formed characters are copied as their own bytes, not re-encoded from c.
      escaped.append(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  return escaped;
}

}  // namespace foundation
