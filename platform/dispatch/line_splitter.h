// Cuts a byte stream that arrives in pieces into text lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dispatch {

// '\n' ends a line; a '\r' right before it is dropped, so CRLF input gives the same lines.
class LineSplitter {
 public:
  // Adds the next bytes and returns the lines they complete, in order.
  std::vector<std::string> feed(std::string_view bytes);

  // At the end of input: the last line when it lacked its '\n', otherwise nothing.
  std::optional<std::string> finish();

 private:
  std::string partial_;
};

}  // namespace dispatch
