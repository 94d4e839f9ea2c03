/*
 * Converts platform objects into JSON values by testing the object's type in a fixed order and
 * recursing through arrays and dictionaries. Dates become ISO-8601 text through
 * iso8601FromReferenceDate. Data becomes base64 through base64Encoded, which borrows a per-thread
 * Duktape heap and runs the engine's encoder inside a protected call, so an engine error comes
 * back as a status.
 */
#include "runtime/js_value_conversion.h"

#include <duktape.h>
#include <nlohmann/json.hpp>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <variant>

#include "foundation/ns_url.h"

namespace runtime {
namespace {

// 0000-01-01T00:00:00Z and 10000-01-01T00:00:00Z in Unix seconds.
constexpr double kEarliestUnixSeconds = -62167219200.0;
constexpr double kPastLatestUnixSeconds = 253402300800.0;

struct Base64Job {
  const std::uint8_t* bytes;
  std::size_t size;
};

// Runs inside the engine's protected call, so it keeps no C++ object alive.
duk_ret_t encodeBase64(duk_context* context, void* data) {
  const auto* job = static_cast<const Base64Job*>(data);
  void* buffer = duk_push_fixed_buffer(context, job->size);
  // An empty vector may have a null data pointer, so the copy is skipped when there is nothing to
  // copy.
  if (job->size > 0) std::memcpy(buffer, job->bytes, job->size);
  duk_base64_encode(context, -1);
  return 1;
}

JSONValue jsonFromNumber(const foundation::NSNumber& number) {
  // Each alternative the number holds becomes a JSON value of that same C++ type.
  return std::visit([](auto value) { return JSONValue(value); }, number.value());
}

}  // namespace

std::string base64Encoded(const std::vector<std::uint8_t>& bytes) {
  // A heap of its own, kept for the thread: the encoder needs one, and nothing else runs
  // in it.
  static thread_local const std::unique_ptr<duk_context, void (*)(duk_context*)> heap(
      duk_create_heap_default(), duk_destroy_heap);
  // If creation fails, the heap stays null for the rest of the thread, so every later call on that
  // thread throws too.
  if (!heap) throw std::bad_alloc();
  Base64Job job{bytes.data(), bytes.size()};
  // The result stays on the value stack until it is copied out.
  if (duk_safe_call(heap.get(), encodeBase64, &job, 0, 1) != DUK_EXEC_SUCCESS) {
    // On failure the safe call leaves the error value as its one result, which is popped so the
    // stack is empty for the next call.
    duk_pop(heap.get());
    throw std::length_error("the data is too large to encode as base64");
  }
  duk_size_t length = 0;
  const char* text = duk_get_lstring(heap.get(), -1, &length);
  std::string encoded(text, length);
  duk_pop(heap.get());
  return encoded;
}

std::string iso8601FromReferenceDate(double secondsSinceReferenceDate) {
  const double unixSeconds = secondsSinceReferenceDate + foundation::NSTimeIntervalSince1970;
  if (!std::isfinite(unixSeconds) || unixSeconds < kEarliestUnixSeconds ||
      unixSeconds >= kPastLatestUnixSeconds) {
    return {};
  }
  // Whole milliseconds, as a JavaScript Date holds them.
  const auto totalMilliseconds = std::llround(unixSeconds * 1000.0);
  // Rounding can carry a time just under the upper bound onto it, for example within the last half
  // millisecond of the year 9999, so the bound is checked again.
  if (totalMilliseconds >= std::llround(kPastLatestUnixSeconds * 1000.0)) return {};
  auto seconds = static_cast<time_t>(totalMilliseconds / 1000);
  auto milliseconds = static_cast<int>(totalMilliseconds % 1000);
  // Integer division truncates toward zero, so a time before 1970 gets a negative remainder: -1500
  // ms gives -1 s and -500 ms, corrected to -2 s and 500 ms, which is 1969-12-31T23:59:58.500Z.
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
