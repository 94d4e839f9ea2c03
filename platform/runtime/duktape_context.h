// One JavaScript context of the Duktape engine, and what the runtime does with its
// uncaught errors.
//
// Duktape reports errors with longjmp, which skips C++ destructors. So C++ objects are
// only ever alive in frames that cannot be jumped over: the engine is entered through
// its protected calls, and native functions hand their work to plain C++ helpers that
// make no engine calls.
#pragma once

#include <duktape.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Logs "Unhandled JS Exception: <description>" and ends the process with SIGABRT, as
// a release app crashes on an uncaught JavaScript error.
[[noreturn]] void abortOnUnhandledJavaScriptError(const std::string& description);

// The kind of a value of the given duk_get_type type, for messages: "a number", "null".
const char* kindName(duk_int_t type);

class DuktapeContext {
 public:
  DuktapeContext();
  ~DuktapeContext();
  DuktapeContext(const DuktapeContext&) = delete;
  DuktapeContext& operator=(const DuktapeContext&) = delete;

  duk_context* get() const { return context_; }

  // Runs source as a program whose errors name fileName. Answers the description of
  // an uncaught error, or nothing.
  std::optional<std::string> evaluate(std::string_view source, const std::string& fileName);
  // Runs a program compiled ahead by duk_dump_function. Only for bytecode this build
  // made: the engine does not check bytecode, so any other may crash it.
  std::optional<std::string> evaluateBytecode(const unsigned char* bytecode, std::size_t size);

  struct CallOutcome {
    std::optional<std::string> error;   // description of an uncaught error
    std::optional<std::string> result;  // the answer, when it is a string
    // The kind of the answer when it is none of string, null and undefined.
    std::optional<std::string> otherKind;
  };
  // Calls the global object's objectName[method] with string (or null) arguments.
  CallOutcome callMethod(const char* objectName, const char* method,
                         const std::vector<std::optional<std::string>>& arguments);

 private:
  // The error on the stack top as one line: "Error: message (file:line)".
  std::string describeErrorOnTop();

  duk_context* context_;
};

}  // namespace runtime
