// The command channel's answers: results on standard output, errors on standard error,
// each one whole line written at once and flushed, so that a program reading the app's
// output through a pipe sees it as soon as the command is done.
#pragma once

#include <cstddef>
#include <string>

namespace driver {

// Room for an echoed value cut to foundation::kMaxLineValueBytes and the text around it.
inline constexpr std::size_t kMaxCommandErrorBytes = 4096;

// Writes "error: <message>" as one line on standard error. The message may echo what
// was typed, so it is cut to kMaxCommandErrorBytes and escaped as the log escapes it.
void printCommandError(const std::string& message);
// Writes text as one line on standard output and flushes it.
void printCommandResult(const std::string& text);

}  // namespace driver
