// The system log: one line per call on standard error, in the platform log's form
// "2026-12-14 06:12:22.123 Quillstep[4242:4242] message".
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/one_line_text.h"

namespace foundation {

// %@ takes a text, %d an integer; %% is a percent sign.
using NSLogArgument = std::variant<std::int64_t, std::string>;

// Fills the placeholders of format with args. Arguments are only ever substituted,
// never read as a format; a placeholder with no argument of its kind is kept as written.
// Each placeholder takes the next argument in order; when that one is missing or of the
// other kind, the placeholder stays as written (and the argument is used up). Any other
// '%' sequence is kept as written. A text longer than kMaxLineValueBytes is cut to it,
// with a mark (see cutToByteLimit), so that no outside value makes a huge line.
std::string NSLogFormat(std::string_view format, const std::vector<NSLogArgument>& args);

// Writes the formatted message as one log line. Its control characters and any bytes
// that are not valid UTF-8 are written out so that it stays one line (see
// escapeForOneLine): a value with a line break in it cannot forge another entry.
void NSLogv(std::string_view format, const std::vector<NSLogArgument>& args);

template <typename... Args>
void NSLog(std::string_view format, Args&&... args) {
  NSLogv(format, std::vector<NSLogArgument>{NSLogArgument(std::forward<Args>(args))...});
}

}  // namespace foundation
