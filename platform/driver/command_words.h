// Splitting command lines into words: words are separated by spaces or tabs, and a
// command's first word names it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace driver {

// The line's first word and the rest of the line without the blanks around it.
std::pair<std::string, std::string> splitFirstWord(std::string_view line);
// Every word of text, in order.
std::vector<std::string> splitWords(std::string_view text);

}  // namespace driver
