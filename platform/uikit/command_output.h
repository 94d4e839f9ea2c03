// The command channel's answers: results on standard output, errors on standard error,
// each one whole line written at once and flushed, so that a program reading the app's
// output through a pipe sees it as soon as the command is done.
#pragma once

#include <string>

namespace uikit {

// Writes "error: <message>" as one line on standard error.
void printCommandError(const std::string& message);
// Writes text as one line on standard output and flushes it.
void printCommandResult(const std::string& text);

}  // namespace uikit
