// Outside text made fit for one line of the log or of the terminal: bounded in length
// and with nothing in it that could end the line or drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace foundation {

// The most bytes of one outside value (a file's content, a typed word) that a line shows.
inline constexpr std::size_t kMaxLineValueBytes = 1024;

// text unchanged when it has at most maxBytes bytes. Otherwise its longest start of at
// most maxBytes bytes that ends between two characters, followed by "…[cut, N bytes]",
// N being the number of bytes left out.
std::string cutToByteLimit(std::string_view text, std::size_t maxBytes = kMaxLineValueBytes);

// text with line feed written as \n, carriage return as \r, and as \xHH per byte: the
// other control characters (C0 but tab, DEL, C1) and every byte that is not part of
// valid UTF-8. Everything else, including well-formed text beyond ASCII, is unchanged.
std::string escapeForOneLine(std::string_view text);

}  // namespace foundation
