// Values that cross to JavaScript: objects of every kind (launch options, URL-open
// options, module answers) converted to JSON and written as the text the JavaScript
// side parses. The input chooses the objects.
#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ns_url.h"
#include "fuzz_check.h"
#include "runtime/js_value_conversion.h"

namespace {

using namespace foundation;

// At depth 8 the kind range stops at kOther, so arrays and dictionaries appear only below that
// depth and the deepest leaves sit at depth 8.
constexpr int kMaxDepth = 8;
// Caps string length and byte count; kMaxElements caps array length and dictionary entry count.
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxElements = 8;

// Any 64 bits, NaNs and infinities included.
double anyDouble(FuzzedDataProvider& in) {
  // Reinterpreting a raw 64-bit integer reaches every bit pattern of a double, including
  // subnormals and NaNs with any payload.
  return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
}

// An object of no value class, shown by its description.
class OtherObject final : public NSObject {
 public:
  explicit OtherObject(std::string text) : text_(std::move(text)) {}
  std::string description() const override { return text_; }

 private:
  std::string text_;
};

id objectFrom(FuzzedDataProvider& in, int depth) {
  enum Kind {
    kNull,
    kText,
    kBool,
    kSigned,
    kUnsigned,
    kReal,
    kDate,
    kData,
    kURL,
    kOther,
    kArray,
    kDictionary
  };
  // The kinds are ordered so that the containers come last; a new leaf kind must go before kArray
  // or it would never be chosen at the maximum depth.
  const int last = depth < kMaxDepth ? kDictionary : kOther;
  switch (in.ConsumeIntegralInRange<int>(kNull, last)) {
    case kNull:
      return nullptr;
    case kText:
      return std::make_shared<const NSString>(in.ConsumeRandomLengthString(kMaxText));
    case kBool:
      return NSNumber::numberWithBool(in.ConsumeBool());
    case kSigned:
      return NSNumber::numberWithLongLong(in.ConsumeIntegral<std::int64_t>());
    case kUnsigned:
      return NSNumber::numberWithUnsignedLongLong(in.ConsumeIntegral<std::uint64_t>());
    case kReal:
      return NSNumber::numberWithDouble(anyDouble(in));
    case kDate:
      return std::make_shared<const NSDate>(anyDouble(in));
    case kData:
      return std::make_shared<const NSData>(
          in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, kMaxText)));
    case kURL:
      return NSURL::URLWithString(in.ConsumeRandomLengthString(kMaxText));
    case kOther:
      return std::make_shared<const OtherObject>(in.ConsumeRandomLengthString(kMaxText));
    case kArray: {
      // Sized first and then filled in order, so each element takes its bytes from the input after
      // the previous one's.
      std::vector<id> objects(in.ConsumeIntegralInRange<std::size_t>(0, kMaxElements));
      for (auto& object : objects) object = objectFrom(in, depth + 1);
      return std::make_shared<const NSArray>(std::move(objects));
    }
    // Only kDictionary reaches here, since the drawn value never exceeds kDictionary.
    default: {
      NSDictionary::Storage entries;
      const auto count = in.ConsumeIntegralInRange<std::size_t>(0, kMaxElements);
      for (std::size_t i = 0; i < count; ++i) {
        auto key = in.ConsumeRandomLengthString(kMaxText);
        // A repeated key replaces the earlier value, so a dictionary can hold fewer than count
        // entries, though every value still consumes input.
        entries.insert_or_assign(std::move(key), objectFrom(in, depth + 1));
      }
      return std::make_shared<const NSDictionary>(std::move(entries));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const id object = objectFrom(in, 0);
  const runtime::JSONValue json = runtime::jsonFromObject(object);
  // Written as the runtime hands values to JavaScript: text that is not UTF-8 replaced.
  const std::string text = json.dump(-1, ' ', false, runtime::JSONValue::error_handler_t::replace);
  // With no callback and exceptions off, text that is not JSON comes back discarded instead of
  // throwing.
  QS_FUZZ_CHECK(!runtime::JSONValue::parse(text, nullptr, false).is_discarded(),
                "a value written for JavaScript is not JSON");

  const std::string date = runtime::iso8601FromReferenceDate(anyDouble(in));
  // Either refused as empty or in the form YYYY-MM-DDTHH:MM:SS.sssZ, which is 24 characters long.
  QS_FUZZ_CHECK(date.empty() || date.size() == 24, "a date is not in the ISO-8601 form");
  const auto bytes = in.ConsumeRemainingBytes<std::uint8_t>();
  // Every started group of 3 bytes gives 4 padded characters: 4 bytes give (4 + 2) / 3 * 4 = 8,
  // and 0 bytes give 0.
  QS_FUZZ_CHECK(runtime::base64Encoded(bytes).size() == (bytes.size() + 2) / 3 * 4,
                "base64 of the wrong length");
  return 0;
}
