/*
 * Checks that lowercaseHex gives two lower-case digits per byte, in order, and an empty string for
 * no bytes.
 */
#include "foundation/hex_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace foundation {
namespace {

TEST(HexTextTest, TwoLowerCaseDigitsForEachByteInOrder) {
  const std::vector<std::uint8_t> none;
  const std::vector<std::uint8_t> bytes = {0x00, 0xab, 0x10, 0xff, 0x09};
  EXPECT_EQ(lowercaseHex(none), "");
  EXPECT_EQ(lowercaseHex(bytes), "00ab10ff09");
}

}  // namespace
}  // namespace foundation
