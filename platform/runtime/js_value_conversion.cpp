#include "runtime/js_value_conversion.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <variant>

#include "foundation/ns_url.h"

namespace runtime {
namespace {

// Seconds from 1970-01-01 to the platform's reference date 2001-01-01 (UTC).
constexpr double kReferenceDateUnixSeconds = 978307200.0;
// 0000-01-01T00:00:00Z and 10000-01-01T00:00:00Z in Unix seconds.
constexpr double kEarliestUnixSeconds = -62167219200.0;
constexpr double kPastLatestUnixSeconds = 253402300800.0;

JSONValue jsonFromNumber(const foundation::NSNumber& number) {
  return std::visit([](auto value) { return JSONValue(value); }, number.value());
}

}  // namespace

std::string base64Encoded(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::string iso8601FromReferenceDate(double secondsSinceReferenceDate) {
  const double unixSeconds = secondsSinceReferenceDate + kReferenceDateUnixSeconds;
  if (!std::isfinite(unixSeconds) || unixSeconds < kEarliestUnixSeconds ||
      unixSeconds >= kPastLatestUnixSeconds) {
    return {};
  }
  // Whole milliseconds, as a JavaScript Date holds them.
  const auto totalMilliseconds = std::llround(unixSeconds * 1000.0);
  if (totalMilliseconds >= std::llround(kPastLatestUnixSeconds * 1000.0)) return {};
  auto seconds = static_cast<time_t>(totalMilliseconds / 1000);
  auto milliseconds = static_cast<int>(totalMilliseconds % 1000);
  if (milliseconds < 0) {
    milliseconds += 1000;
    seconds -= 1;
  }
  tm utc{};
  if (!gmtime_r(&seconds, &utc)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
  return text;
}

JSONValue jsonFromObject(const foundation::id& object) {
  using namespace foundation;
  if (!object) return nullptr;
  if (auto text = as<NSString>(object)) return text->UTF8String();
  if (auto number = as<NSNumber>(object)) return jsonFromNumber(*number);
  if (auto url = as<NSURL>(object)) return url->absoluteString();
  if (auto array = as<NSArray>(object)) {
    auto out = JSONValue::array();
    for (const auto& element : array->objects()) out.push_back(jsonFromObject(element));
    return out;
  }
  if (auto dictionary = as<NSDictionary>(object)) {
    auto out = JSONValue::object();
    for (const auto& [key, value] : dictionary->entries()) out[key] = jsonFromObject(value);
    return out;
  }
  if (auto date = as<NSDate>(object)) {
    auto text = iso8601FromReferenceDate(date->timeIntervalSinceReferenceDate());
    return text.empty() ? JSONValue(nullptr) : JSONValue(text);
  }
  if (auto data = as<NSData>(object)) return base64Encoded(data->bytes());
  return object->description();
}

}  // namespace runtime
