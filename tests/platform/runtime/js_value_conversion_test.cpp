/*
 * Checks three conversions for the JavaScript side: native objects into JSON values, bytes into
 * base64, and dates into ISO 8601 text. Dates are counted in seconds from 2001-01-01, which is
 * what the zero date prints as. Each test runs a table of inputs against expected outputs and tags
 * any failure with the case's name or input.
 */
#include "runtime/js_value_conversion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "foundation/ns_url.h"

namespace {

using namespace foundation;
using runtime::JSONValue;

// The unsigned case is 2^64−1, which must stay unsigned rather than come out as -1. The pre-1970
// date is the 978307200 seconds between 2001 and 1970 plus a quarter second, so it lands 250 ms
// before the Unix epoch. A date too far out to write becomes JSON null, not an empty string. In
// the nested case, nil dictionary members stay as null and an empty NSArray becomes [].
TEST(JSValueConversionTest, ObjectsBecomeJSONValues) {
  const std::vector<std::uint8_t> foobar{'f', 'o', 'o', 'b', 'a', 'r'};
  const struct {
    const char* name;
    id object;
    JSONValue expected;
  } cases[] = {
      {"null", nullptr, nullptr},
      {"string", std::make_shared<NSString>("héllo"), "héllo"},
      {"true", NSNumber::numberWithBool(true), true},
      {"integer", NSNumber::numberWithLongLong(-42), -42},
      {"unsigned", NSNumber::numberWithUnsignedLongLong(18446744073709551615ull),
       18446744073709551615ull},
      {"real", NSNumber::numberWithDouble(2.5), 2.5},
      {"url", NSURL::URLWithString("https://example.com/a%20b?q=1"),
       "https://example.com/a%20b?q=1"},
      {"reference date", std::make_shared<NSDate>(0.0), "2001-01-01T00:00:00.000Z"},
      {"date before 1970", std::make_shared<NSDate>(-978307200.0 - 0.25),
       "1969-12-31T23:59:59.750Z"},
      {"date out of range", std::make_shared<NSDate>(1e300), nullptr},
      {"data", std::make_shared<NSData>(foobar), "Zm9vYmFy"},
      {"array and dictionary",
       std::make_shared<NSArray>(
           std::vector<id>{std::make_shared<NSDictionary>(NSDictionary::Storage{
                               {"k", std::make_shared<NSArray>()}, {"n", nullptr}}),
                           NSNumber::numberWithBool(false)}),
       JSONValue::parse(R"([{"k": [], "n": null}, false])")},
  };
  for (const auto& c : cases) EXPECT_EQ(runtime::jsonFromObject(c.object), c.expected) << c.name;
}

// Every 3 bytes give 4 characters, and a leftover of 1 or 2 bytes gives 2 or 3 characters padded
// with '=' to 4. So "foob" (4 bytes) gives 4 + 4 characters.
TEST(JSValueConversionTest, Base64PadsPartialGroups) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(runtime::base64Encoded({plain.begin(), plain.end()}), encoded) << plain;
  }
  // These two bytes bring out the two symbol characters of the standard alphabet, '+' and '/',
  // rather than a URL-safe variant.
  EXPECT_EQ(runtime::base64Encoded({0xfb, 0xff}), "+/8=");
  // Long data is one unbroken line, and each call starts afresh.
  EXPECT_EQ(runtime::base64Encoded(std::vector<std::uint8_t>(3 * 1024, 0)),
            std::string(4 * 1024, 'A'));
  EXPECT_EQ(runtime::base64Encoded({'f'}), "Zg==");
}

TEST(JSValueConversionTest, DatesOutsideWhatJavaScriptWritesAreEmpty) {
  EXPECT_EQ(runtime::iso8601FromReferenceDate(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(runtime::iso8601FromReferenceDate(-1e12), "");
  EXPECT_EQ(runtime::iso8601FromReferenceDate(252423993599.9), "9999-12-31T23:59:59.900Z");
  EXPECT_EQ(runtime::iso8601FromReferenceDate(252423993599.9999), "");
}

}  // namespace
