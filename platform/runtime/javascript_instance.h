// One JavaScript context of a running UI runtime with the runtime's JavaScript API
// installed: it evaluates a bundle, mounts and renders the registered root, and passes
// opened URLs and module events to the bundle's listeners. Main thread only.
//
// Every uncaught JavaScript error ends the process (abortOnUnhandledJavaScriptError), as
// does a log line or a rendered tree of the wrong kind or nested too deep; a module call
// with such arguments is rejected with ERR_INVALID_ARGUMENTS.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/duktape_context.h"
#include "runtime/linking_manager.h"
#include "runtime/module_registry.h"

namespace runtime {

class JavaScriptInstance : public std::enable_shared_from_this<JavaScriptInstance> {
 public:
  struct Options {
    // Where renders and opened URLs are handled; must outlive the instance.
    dispatch::TaskRunner& mainQueue;
    std::shared_ptr<ModuleRegistry> modules;
    // What Linking.getInitialURL() answers.
    std::optional<std::string> initialURL;
    // Receives each render of the mounted root (see viewsForRenderedTree).
    std::function<void(const JSONValue& renderedTree)> onRender;
  };

  // A new context with the API installed. It hears the URLs that LinkingManager
  // reports and the events sent through options.modules.
  static std::shared_ptr<JavaScriptInstance> create(Options options);
  ~JavaScriptInstance();

  // Runs the bundle; fileName names it in error messages.
  void evaluateBundle(std::string_view source, const std::string& fileName);
  // Mounts the root registered under moduleName with props, and renders it.
  void runApplication(const std::string& moduleName, const JSONValue& props);
  // Renders the mounted root again in a task on the main queue (once for any number
  // of requests made before it runs).
  void requestRender();

  void emitURL(const std::string& url);
  void emitModuleEvent(const std::string& moduleName, const std::string& eventName,
                       const JSONValue& body);

 private:
  explicit JavaScriptInstance(Options options);
  void installNatives();
  // Calls an entry point of the API, first bringing NativeModules up to date.
  DuktapeContext::CallOutcome callEntry(const char* name,
                                        const std::vector<std::optional<std::string>>& arguments);
  DuktapeContext::CallOutcome callEntryAsIs(
      const char* name, const std::vector<std::optional<std::string>>& arguments);
  void installModulesIfChanged();
  void renderNow();
  void deliverRender(const DuktapeContext::CallOutcome& answer);

  // An argument of a native function: its text when it is a string, else its kind. The
  // natives take strings only and never convert other values, which would run the
  // bundle's code (toString) in the middle of a native call.
  struct StringArgument {
    std::optional<std::string_view> text;
    const char* kind;
  };

  // The native functions' C++ work. They make no engine calls; what they answer is
  // left in reply_ for the native function to push.
  friend struct JavaScriptNatives;
  void log(StringArgument level, StringArgument text) const;
  void answerModuleCall(StringArgument moduleName, StringArgument functionName,
                        StringArgument argumentsJSON);
  void answerDefinitions();

  Options options_;
  DuktapeContext context_;
  std::optional<std::uint64_t> installedModulesVersion_;
  bool renderPending_ = false;
  std::string reply_;
  LinkingManager::ObserverToken urlObserver_ = 0;
};

}  // namespace runtime
