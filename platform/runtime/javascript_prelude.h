// The JavaScript API of the runtime (console, h, AppRegistry, Linking, NativeModules),
// written in JavaScript over a few native functions. The README describes it.
#pragma once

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

}  // namespace runtime
