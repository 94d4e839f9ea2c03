/*
 * Implements the description forms of the value classes and NSNumber's integer conversion. Each
 * factory wraps its argument in the number's variant, and longLongValue maps any of the four kinds
 * to a 64-bit integer. The descriptions of arrays and dictionaries nest by calling each element's
 * own description, so a container's text is built from those of its contents.
 */
#include "foundation/ns_object.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <sstream>
#include <type_traits>

#include "foundation/hex_text.h"

namespace foundation {
namespace {

// Property-list data can be large; a description shows its start only.
constexpr std::size_t kDescribedDataBytes = 24;

// std::to_chars without a format gives the shortest text that reads back as the same double, for
// example 0.1 gives "0.1" and 1e300 gives "1e+300".
std::string shortestText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string NSObject::description() const {
  std::ostringstream text;
  text << "<NSObject: " << static_cast<const void*>(this) << ">";
  return text.str();
}

std::shared_ptr<const NSNumber> NSNumber::numberWithBool(bool v) {
  return std::make_shared<const NSNumber>(Value(v));
}

std::shared_ptr<const NSNumber> NSNumber::numberWithLongLong(std::int64_t v) {
  return std::make_shared<const NSNumber>(Value(v));
}

std::shared_ptr<const NSNumber> NSNumber::numberWithUnsignedLongLong(std::uint64_t v) {
  return std::make_shared<const NSNumber>(Value(v));
}

std::shared_ptr<const NSNumber> NSNumber::numberWithDouble(double v) {
  return std::make_shared<const NSNumber>(Value(v));
}

std::int64_t NSNumber::longLongValue() const {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? 1 : 0;
  if (const auto* number = std::get_if<std::int64_t>(&value_)) return *number;
  if (const auto* number = std::get_if<std::uint64_t>(&value_)) {
    // An unsigned value above the signed maximum saturates, so 2^64-1 becomes the signed maximum.
    return *number > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(*number);
  }
  const double real = std::get<double>(value_);
  // NaN has no integer value and reads as 0.
  if (std::isnan(real)) return 0;
  // 2^63 is exact as a double; anything at or above it does not fit, while -2^63 does.
  constexpr double kTwoToThe63 = 9223372036854775808.0;
  if (real >= kTwoToThe63) return kMax;
  if (real < -kTwoToThe63) return kMin;
  return static_cast<std::int64_t>(real);  // the conversion truncates toward zero
}

std::string NSNumber::description() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          // A boolean shows as a digit, the same as its integer value.
          return v ? "1" : "0";
        } else if constexpr (std::is_same_v<T, double>) {
          return shortestText(v);
        } else {
          return std::to_string(v);
        }
      },
      value_);
}

std::string NSData::description() const {
  // Only the first kDescribedDataBytes bytes are shown; 30 bytes give "length = 30", 48 hex digits
  // and "...".
  const std::size_t shown = std::min(bytes_.size(), kDescribedDataBytes);
  std::string text = "{length = " + std::to_string(bytes_.size()) + ", bytes = 0x" +
                     lowercaseHex(std::span(bytes_).first(shown));
  if (shown < bytes_.size()) text += "...";
  return text + "}";
}

std::string NSDate::description() const {
  // floor rather than truncation, so half a second before 1970 shows 1969-12-31 23:59:59. Zero
  // seconds gives 978307200, shown as 2001-01-01 00:00:00 +0000.
  const double unixSeconds = std::floor(seconds_ + NSTimeIntervalSince1970);
  // Beyond what time_t and a four-digit year can show, the raw value says more.
  if (!(std::fabs(unixSeconds) < 2.5e11)) return shortestText(seconds_) + " since 2001";
  const std::time_t whole = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &parts);
  return buffer;
}

std::string NSArray::description() const {
  std::string text = "(";
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (i > 0) text += ", ";
    // A null element is shown as "(null)" instead of being dereferenced.
    text += objects_[i] ? objects_[i]->description() : "(null)";
  }
  return text + ")";
}

id NSDictionary::objectForKey(const std::string& key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second;
}

std::string NSDictionary::description() const {
  std::string text = "{";
  for (const auto& [key, value] : entries_) {
    text += key + " = " + (value ? value->description() : "(null)") + "; ";
  }
  // Removes the space after the last ';', so one entry gives "{a = 1;}" and no entries give "{}".
  if (!entries_.empty()) text.pop_back();
  return text + "}";
}

}  // namespace foundation
