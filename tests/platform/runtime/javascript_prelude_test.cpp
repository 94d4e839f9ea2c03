// The prelude's bytecode, built ahead so that a launch does not compile the prelude.
#include "runtime/javascript_prelude.h"

#include <duktape.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/duktape_context.h"

namespace {

std::string bytecodeOf(runtime::DuktapeContext& context, const char* source) {
  duk_context* ctx = context.get();
  duk_push_string(ctx, runtime::kJavaScriptPreludeFileName);
  if (duk_pcompile_string_filename(ctx, 0, source) != 0) return {};
  duk_dump_function(ctx);
  duk_size_t size = 0;
  const auto* bytes = static_cast<const char*>(duk_get_buffer_data(ctx, -1, &size));
  std::string dump(bytes, size);
  duk_pop(ctx);
  return dump;
}

// A build that left the bytecode behind the prelude's text would run an older prelude.
TEST(JavaScriptPreludeTest, BytecodeIsThePreludeAsItStands) {
  runtime::DuktapeContext context;
  const std::string expected = bytecodeOf(context, runtime::kJavaScriptPrelude);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(runtime::kJavaScriptPreludeBytecode),
                        runtime::kJavaScriptPreludeBytecodeSize),
            expected);
}

// Loaded bytecode runs as the program would, and its errors still name the prelude's
// file and line.
TEST(JavaScriptPreludeTest, LoadedBytecodeRunsAndKeepsFileAndLine) {
  runtime::DuktapeContext context;
  const std::string program = bytecodeOf(context,
                                         "var answer = 6 * 7;\n(function () {\n"
                                         "  throw new Error('from line 3');\n})();\n");
  ASSERT_FALSE(program.empty());
  const auto error = context.evaluateBytecode(
      reinterpret_cast<const unsigned char*>(program.data()), program.size());
  ASSERT_TRUE(error);
  EXPECT_EQ(*error,
            std::string("Error: from line 3 (") + runtime::kJavaScriptPreludeFileName + ":3)");
  duk_get_global_string(context.get(), "answer");
  EXPECT_EQ(duk_get_int(context.get(), -1), 42);
}

}  // namespace
