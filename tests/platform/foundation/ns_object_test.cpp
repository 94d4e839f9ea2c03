/*
 * Tests NSNumber conversion and factories, the descriptions of the value types, and NSDictionary
 * lookup. The conversion table runs each kind held in NSNumber::Value through longLongValue and
 * labels each case with the number's own description.
 */
#include "foundation/ns_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace foundation {
namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

struct LongLongCase {
  NSNumber::Value value;
  std::int64_t expected;
};

TEST(NSNumberTest, LongLongValueTruncatesAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  // Doubles truncate toward zero, so -0.5 gives 0. Values at or past 2^63 clamp to the maximum,
  // values below -2^63 to the minimum, infinities clamp the same way, and NaN gives 0. An unsigned
  // value above the signed maximum also clamps.
  const LongLongCase cases[] = {
      {true, 1},
      {false, 0},
      {std::int64_t{-5}, -5},
      {kMin, kMin},
      {std::uint64_t{kMax}, kMax},
      {std::numeric_limits<std::uint64_t>::max(), kMax},
      {3.99, 3},
      {-3.99, -3},
      {-0.5, 0},
      {9223372036854775808.0, kMax},   // 2^63: one past the largest value
      {-9223372036854775808.0, kMin},  // -2^63 itself fits
      {1e300, kMax},
      {-1e300, kMin},
      {inf, kMax},
      {-inf, kMin},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(NSNumber(c.value).description());
    EXPECT_EQ(NSNumber(c.value).longLongValue(), c.expected);
  }
}

TEST(NSNumberTest, FactoriesKeepTheKindOfValue) {
  EXPECT_TRUE(std::holds_alternative<bool>(NSNumber::numberWithBool(true)->value()));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(NSNumber::numberWithLongLong(1)->value()));
  EXPECT_TRUE(
      std::holds_alternative<std::uint64_t>(NSNumber::numberWithUnsignedLongLong(1)->value()));
  EXPECT_TRUE(std::holds_alternative<double>(NSNumber::numberWithDouble(1)->value()));
}

TEST(NSObjectTest, Descriptions) {
  EXPECT_EQ(NSNumber::numberWithBool(true)->description(), "1");
  EXPECT_EQ(NSNumber::numberWithLongLong(-12)->description(), "-12");
  EXPECT_EQ(NSNumber::numberWithDouble(0.1)->description(), "0.1");
  // NSDate counts seconds from 2001-01-01 in UTC, so minus NSTimeIntervalSince1970 lands on
  // 1970-01-01.
  EXPECT_EQ(NSDate(0).description(), "2001-01-01 00:00:00 +0000");
  EXPECT_EQ(NSDate(-NSTimeIntervalSince1970).description(), "1970-01-01 00:00:00 +0000");
  EXPECT_EQ(NSData({0x01, 0xab}).description(), "{length = 2, bytes = 0x01ab}");
  std::string firstBytes;  // a description shows the first 24 bytes only
  for (int i = 0; i < 24; ++i) firstBytes += "f0";
  // 25 bytes describe only the first 24, as 48 hex digits, followed by an ellipsis.
  EXPECT_EQ(NSData(std::vector<std::uint8_t>(25, 0xf0)).description(),
            "{length = 25, bytes = 0x" + firstBytes + "...}");
  NSArray array({std::make_shared<NSString>("a"), NSNumber::numberWithLongLong(2)});
  EXPECT_EQ(array.description(), "(a, 2)");
  // A null value is described as (null); each entry is written as key = value followed by a
  // semicolon.
  NSDictionary dictionary({{"k", std::make_shared<NSString>("v")}, {"n", nullptr}});
  EXPECT_EQ(dictionary.description(), "{k = v; n = (null);}");
}

TEST(NSDictionaryTest, ObjectForKeyAnswersTheStoredObjectOrNull) {
  auto value = std::make_shared<const NSString>("1.4.0");
  NSDictionary dictionary({{"CFBundleShortVersionString", value}});
  EXPECT_EQ(dictionary.objectForKey("CFBundleShortVersionString"), value);  // same object
  EXPECT_EQ(dictionary.objectForKey("CFBundleVersion"), nullptr);
  // An empty dictionary answers null for any key, including the empty one.
  EXPECT_EQ(NSDictionary().objectForKey(""), nullptr);
}

}  // namespace
}  // namespace foundation
