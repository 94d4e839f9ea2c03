/*
 * Splits command lines on ASCII whitespace, including carriage returns and form feeds, into either
 * a leading word and the trimmed remainder, or into all their words.
 */
#include "driver/command_words.h"

#include <algorithm>

namespace driver {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::pair<std::string, std::string> splitFirstWord(std::string_view line) {
  line = trimmed(line);
  const auto end = line.find_first_of(kBlanks);
  // A one-word line gives that word with empty arguments, and a blank line gives two empty
  // strings; for example, "  reload\r" gives {"reload", ""}.
  if (end == std::string_view::npos) return {std::string(line), {}};
  return {std::string(line.substr(0, end)), std::string(trimmed(line.substr(end)))};
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  for (;;) {
    text = trimmed(text);
    if (text.empty()) return words;
    // For the last word find_first_of gives npos, and min clamps that to the size so the rest of
    // the text is taken whole.
    const auto end = std::min(text.find_first_of(kBlanks), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

}  // namespace driver
