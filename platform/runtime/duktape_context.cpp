/*
 * Wraps one Duktape heap. Every entry into JavaScript goes through a protected compile or call,
 * and an error left on the value stack is turned into one line by describeErrorOnTop, which itself
 * runs protected. Results come back as an optional description or a CallOutcome, and each method
 * pops what it pushed. Fatal engine errors and a heap that cannot be created both log and abort.
 */
#include "runtime/duktape_context.h"

#include <cstdlib>

#include "foundation/ns_log.h"

namespace runtime {
namespace {

// Errors thrown with no protected call to catch them: an engine failure.
void onEngineFatal(void*, const char* message) {
  // A null message is logged as an empty string.
  foundation::NSLog("Fatal JavaScript engine error: %@", std::string(message ? message : ""));
  std::abort();
}

// [error] -> [error description]; runs protected, since reading an error's
// properties may run its getters.
duk_ret_t pushErrorDescription(duk_context* ctx, void*) {
  // Stack is now [error, copy]; duk_to_string turns only the copy into text such as "Error: boom",
  // keeping the original for its properties.
  duk_dup(ctx, -1);
  duk_to_string(ctx, -1);
  if (duk_is_object(ctx, -2)) {
    duk_get_prop_string(ctx, -2, "fileName");
    duk_get_prop_string(ctx, -3, "lineNumber");
    // Only a string file name with a numeric line gives the located form, e.g. "Error: boom
    // (app.js:12)".
    if (duk_is_string(ctx, -2) && duk_is_number(ctx, -1)) {
      duk_push_sprintf(ctx, "%s (%s:%ld)", duk_get_string(ctx, -3), duk_get_string(ctx, -2),
                       static_cast<long>(duk_get_int(ctx, -1)));
      return 1;
    }
    // Drops both properties so the plain string is on top again and is returned alone; a thrown
    // non-object also ends with just its string.
    duk_pop_2(ctx);
  }
  return 1;
}

}  // namespace

const char* kindName(duk_int_t type) {
  switch (type) {
    case DUK_TYPE_UNDEFINED:
      return "undefined";
    case DUK_TYPE_NULL:
      return "null";
    case DUK_TYPE_BOOLEAN:
      return "a boolean";
    case DUK_TYPE_NUMBER:
      return "a number";
    case DUK_TYPE_STRING:
      return "a string";
    case DUK_TYPE_OBJECT:
      return "an object";
    // Buffers, pointers, lightfuncs and any other type fall here.
    default:
      return "a native value";
  }
}

void abortOnUnhandledJavaScriptError(const std::string& description) {
  foundation::NSLog("Unhandled JS Exception: %@", description);
  std::abort();
}

DuktapeContext::DuktapeContext()
    : context_(duk_create_heap(nullptr, nullptr, nullptr, nullptr, onEngineFatal)) {
  // Without a heap nothing can run, so this goes straight to the fatal handler, which aborts.
  if (!context_) onEngineFatal(nullptr, "cannot create a JavaScript heap");
}

DuktapeContext::~DuktapeContext() { duk_destroy_heap(context_); }

std::string DuktapeContext::describeErrorOnTop() {
  std::string description = "unprintable JavaScript error";
  // The safe call consumes the error and leaves one value: the description, or whatever it threw
  // instead, in which case the default text stays.
  if (duk_safe_call(context_, pushErrorDescription, nullptr, 1, 1) == DUK_EXEC_SUCCESS) {
    duk_size_t length = 0;
    if (const char* text = duk_get_lstring(context_, -1, &length)) description.assign(text, length);
  }
  // Pops that one value, so the error is gone from the stack on either path.
  duk_pop(context_);
  return description;
}

std::optional<std::string> DuktapeContext::evaluate(std::string_view source,
                                                    const std::string& fileName) {
  duk_push_lstring(context_, fileName.data(), fileName.size());
  // Compiling consumes the file name pushed above; on a compile or run failure the error is on top
  // for describeErrorOnTop.
  if (duk_pcompile_lstring_filename(context_, 0, source.data(), source.size()) != 0 ||
      duk_pcall(context_, 0) != DUK_EXEC_SUCCESS) {
    return describeErrorOnTop();
  }
  // Drops the program's completion value.
  duk_pop(context_);
  return std::nullopt;
}

std::optional<std::string> DuktapeContext::evaluateBytecode(const unsigned char* bytecode,
                                                            std::size_t size) {
  // The engine reads the bytes in place; they outlive the load, which copies what it keeps.
  duk_push_external_buffer(context_);
  duk_config_buffer(context_, -1, const_cast<unsigned char*>(bytecode), size);
  duk_load_function(context_);
  if (duk_pcall(context_, 0) != DUK_EXEC_SUCCESS) return describeErrorOnTop();
  duk_pop(context_);
  return std::nullopt;
}

DuktapeContext::CallOutcome DuktapeContext::callMethod(
    const char* objectName, const char* method,
    const std::vector<std::optional<std::string>>& arguments) {
  CallOutcome outcome;
  duk_get_global_string(context_, objectName);
  const duk_idx_t object = duk_get_top_index(context_);
  duk_push_string(context_, method);
  for (const auto& argument : arguments) {
    if (argument) {
      duk_push_lstring(context_, argument->data(), argument->size());
    } else {
      duk_push_null(context_);
    }
  }
  // The method name sits just above the object with the arguments above it; the call replaces them
  // with the answer or the error, leaving the object, which is popped last on both paths.
  if (duk_pcall_prop(context_, object, static_cast<duk_idx_t>(arguments.size())) !=
      DUK_EXEC_SUCCESS) {
    outcome.error = describeErrorOnTop();
  } else {
    duk_size_t length = 0;
    if (duk_is_string(context_, -1)) {
      const char* text = duk_get_lstring(context_, -1, &length);
      outcome.result = std::string(text, length);
    } else if (!duk_is_null_or_undefined(context_, -1)) {
      outcome.otherKind = kindName(duk_get_type(context_, -1));
    }
    duk_pop(context_);
  }
  duk_pop(context_);  // the object
  return outcome;
}

}  // namespace runtime
