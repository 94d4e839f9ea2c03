/*
 * Feeds are split at each '\n', and bytes after the last '\n' wait in partial_ until a later
 * feed() completes them or finish() returns them; both paths drop one trailing '\r'.
 */
#include "dispatch/line_splitter.h"

#include <utility>

namespace dispatch {

namespace {

void dropCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (;;) {
    const auto end = bytes.find('\n');
    if (end == std::string_view::npos) break;
    partial_.append(bytes.substr(0, end));
    dropCarriageReturn(partial_);
    // exchange leaves partial_ empty for the next line: feeding "ab\r\ncd" returns {"ab"} and
    // keeps "cd" waiting.
    lines.push_back(std::exchange(partial_, {}));
    bytes.remove_prefix(end + 1);
  }
  partial_.append(bytes);
  return lines;
}

std::optional<std::string> LineSplitter::finish() {
  if (partial_.empty()) return std::nullopt;
  std::string last = std::exchange(partial_, {});
  dropCarriageReturn(last);
  return last;
}

}  // namespace dispatch
