// The JavaScript API of the runtime (console, h, AppRegistry, Linking, NativeModules),
// written in JavaScript over a few native functions. The README describes it.
#pragma once

#include <cstddef>

namespace runtime {

// A program to evaluate before the bundle, with a global object "__native" holding the
// native functions: log(level, text), callModule(module, function, argumentsJSON) ->
// replyJSON, definitions() -> JSON, requestRender(), and initialURL (text or null).
// It takes "__native" away from the bundle and leaves the hidden global "__quillstep"
// with the entry points the runtime calls: installModules(definitionsJSON),
// runApplication(moduleName, propsJSON) -> treeJSON, render() -> treeJSON or null,
// emitURL(url), emitModuleEvent(moduleName, eventName, bodyJSON).
extern const char* const kJavaScriptPrelude;
inline constexpr const char* kJavaScriptPreludeFileName = "quillstep-prelude.js";

// The prelude compiled to the engine's bytecode at build time (duk_dump_function), which a
// context loads instead of compiling the text. Generated; see generator/.
extern const unsigned char kJavaScriptPreludeBytecode[];
extern const std::size_t kJavaScriptPreludeBytecodeSize;

}  // namespace runtime
