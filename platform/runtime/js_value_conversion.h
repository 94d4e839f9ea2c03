// How the platform's objects appear to JavaScript, e.g. launch options as the root's
// properties. The conversion goes through JSON values:
//   NSString -> string; NSNumber -> boolean or number; NSURL -> its absoluteString;
//   NSArray / NSDictionary -> array / object, recursively; NSDate -> ISO-8601 text in
//   UTC with milliseconds ("2001-01-01T00:00:00.000Z"), null when out of range;
//   NSData -> its bytes in base64; null -> null; any other object -> its description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ns_object.h"
#include "runtime/native_modules.h"

namespace runtime {

JSONValue jsonFromObject(const foundation::id& object);

// The standard base64 alphabet with '=' padding, by the JavaScript engine's encoder.
std::string base64Encoded(const std::vector<std::uint8_t>& bytes);

// A date as JavaScript's Date.prototype.toISOString writes it; empty when the date is
// not finite or outside the years 0..9999.
std::string iso8601FromReferenceDate(double secondsSinceReferenceDate);

}  // namespace runtime
