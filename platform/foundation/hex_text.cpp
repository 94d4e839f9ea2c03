/*
 * Each byte gives its high nibble then its low one as digits, so 0xA7 becomes "a7".
 */
#include "foundation/hex_text.h"

namespace foundation {

std::string lowercaseHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const auto byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

}  // namespace foundation
