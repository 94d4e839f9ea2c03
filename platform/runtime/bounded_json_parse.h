// Parsing JSON text that JavaScript hands to native code. Its nesting is bounded, so
// that no later step that walks a value recursively (copying, dumping, building views)
// can run out of stack on a value a bundle nested on purpose.
#pragma once

#include <string>
#include <string_view>

#include "runtime/native_modules.h"

namespace runtime {

// The deepest nesting of arrays and objects accepted from JavaScript ("[[1]]" is 2).
inline constexpr int kMaxJSONNestingDepth = 512;

// Parses text into *value. False with *problem filled when it is not JSON, or nests
// deeper than kMaxJSONNestingDepth; neither check recurses, however deep the text.
bool parseBoundedJSON(std::string_view text, JSONValue* value, std::string* problem);

}  // namespace runtime
