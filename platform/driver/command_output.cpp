/*
 * Formats the command channel's answers as whole lines: errors are cut to a byte limit, escaped
 * onto one line and prefixed, while results are written as given.
 */
#include "driver/command_output.h"

#include <cstdio>

#include "foundation/one_line_text.h"

namespace driver {

void printCommandError(const std::string& message) {
  const std::string line =
      "error: " +
      foundation::escapeForOneLine(foundation::cutToByteLimit(message, kMaxCommandErrorBytes)) +
      "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void printCommandResult(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace driver
