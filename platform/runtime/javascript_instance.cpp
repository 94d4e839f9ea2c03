/*
 * Connects one Duktape context to the runtime. The natives under the global "__native" find this
 * instance through a pointer in the global stash, do their work in plain C++ and leave a JSON
 * answer in reply_ for the native to push. Calls into JavaScript go to methods of the prelude's
 * entry object, and before each, except installModules itself, the module definitions are
 * reinstalled when the registry's version has changed. URL callbacks and render tasks hop to the
 * main queue, and they and the module-event sink hold only weak references.
 */
#include "runtime/javascript_instance.h"

#include <nlohmann/json.hpp>

#include "foundation/ns_log.h"
#include "runtime/bounded_json_parse.h"
#include "runtime/javascript_prelude.h"

namespace runtime {
namespace {

const char* const kEntryObject = "__quillstep";
const char* const kInstanceKey = "instance";
const char* const kInvalidArguments = "ERR_INVALID_ARGUMENTS";

std::string jsonText(const JSONValue& value) {
  // Text that is not UTF-8 is replaced rather than failing the whole value.
  return value.dump(-1, ' ', false, JSONValue::error_handler_t::replace);
}

}  // namespace

// The native functions behind the prelude's "__native" object. Each takes its
// arguments as plain pointers, leaves the C++ work to the instance and pushes the reply.
struct JavaScriptNatives {
  // Reads back the pointer installNatives stored; the context is a member of the instance, so the
  // pointer is valid whenever a native can run.
  static JavaScriptInstance& instance(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, kInstanceKey);
    auto* self = static_cast<JavaScriptInstance*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return *self;
  }
  // A non-string gives no text and its kind, e.g. "a number"; the view points into the engine's
  // string, held by the call's stack until the native returns.
  static JavaScriptInstance::StringArgument argument(duk_context* ctx, duk_idx_t index) {
    if (!duk_is_string(ctx, index)) return {std::nullopt, kindName(duk_get_type(ctx, index))};
    duk_size_t length = 0;
    const char* text = duk_get_lstring(ctx, index, &length);
    return {std::string_view(text, length), "a string"};
  }
  // Pushes whatever the helper just called left in reply_.
  static duk_ret_t pushReply(duk_context* ctx) {
    const std::string& reply = instance(ctx).reply_;
    duk_push_lstring(ctx, reply.data(), reply.size());
    return 1;
  }

  static duk_ret_t log(duk_context* ctx) {
    instance(ctx).log(argument(ctx, 0), argument(ctx, 1));
    return 0;
  }
  static duk_ret_t callModule(duk_context* ctx) {
    instance(ctx).answerModuleCall(argument(ctx, 0), argument(ctx, 1), argument(ctx, 2));
    return pushReply(ctx);
  }
  static duk_ret_t definitions(duk_context* ctx) {
    instance(ctx).answerDefinitions();
    return pushReply(ctx);
  }
  static duk_ret_t requestRender(duk_context* ctx) {
    instance(ctx).requestRender();
    return 0;
  }
};

std::shared_ptr<JavaScriptInstance> JavaScriptInstance::create(Options options) {
  std::shared_ptr<JavaScriptInstance> instance(new JavaScriptInstance(std::move(options)));
  // The observer keeps only a weak pointer and posts to the main queue, so a URL reported after
  // the instance dies is dropped; the destructor removes the observer.
  instance->urlObserver_ = LinkingManager::addURLObserver(
      [&mainQueue = instance->options_.mainQueue,
       weak = std::weak_ptr<JavaScriptInstance>(instance)](const std::string& url) {
        mainQueue.async([weak, url] {
          if (auto self = weak.lock()) self->emitURL(url);
        });
      });
  // Module events are passed on directly, with no queue hop, while the instance lives.
  instance->options_.modules->setEventSink(
      [weak = std::weak_ptr<JavaScriptInstance>(instance)](
          const std::string& moduleName, const std::string& eventName, const JSONValue& body) {
        if (auto self = weak.lock()) self->emitModuleEvent(moduleName, eventName, body);
      });
  return instance;
}

JavaScriptInstance::JavaScriptInstance(Options options) : options_(std::move(options)) {
  // Natives go in before the prelude runs, so "__native" already exists when it does.
  installNatives();
  if (auto error =
          context_.evaluateBytecode(kJavaScriptPreludeBytecode, kJavaScriptPreludeBytecodeSize)) {
    abortOnUnhandledJavaScriptError(*error);
  }
}

JavaScriptInstance::~JavaScriptInstance() { LinkingManager::removeURLObserver(urlObserver_); }

void JavaScriptInstance::installNatives() {
  duk_context* ctx = context_.get();
  duk_push_global_stash(ctx);
  duk_push_pointer(ctx, this);
  duk_put_prop_string(ctx, -2, kInstanceKey);
  duk_pop(ctx);

  duk_push_object(ctx);
  // The numbers are fixed argument counts: missing arguments arrive as undefined and fail the
  // string checks; the null entry ends the list.
  const duk_function_list_entry natives[] = {
      {"log", JavaScriptNatives::log, 2},
      {"callModule", JavaScriptNatives::callModule, 3},
      {"definitions", JavaScriptNatives::definitions, 0},
      {"requestRender", JavaScriptNatives::requestRender, 0},
      {nullptr, nullptr, 0},
  };
  duk_put_function_list(ctx, -1, natives);
  if (options_.initialURL) {
    duk_push_lstring(ctx, options_.initialURL->data(), options_.initialURL->size());
  } else {
    duk_push_null(ctx);
  }
  duk_put_prop_string(ctx, -2, "initialURL");
  duk_put_global_string(ctx, "__native");
}

DuktapeContext::CallOutcome JavaScriptInstance::callEntryAsIs(
    const char* name, const std::vector<std::optional<std::string>>& arguments) {
  auto outcome = context_.callMethod(kEntryObject, name, arguments);
  // An uncaught error aborts here, so callers only ever see result or otherKind.
  if (outcome.error) abortOnUnhandledJavaScriptError(*outcome.error);
  return outcome;
}

DuktapeContext::CallOutcome JavaScriptInstance::callEntry(
    const char* name, const std::vector<std::optional<std::string>>& arguments) {
  installModulesIfChanged();
  return callEntryAsIs(name, arguments);
}

void JavaScriptInstance::installModulesIfChanged() {
  const auto version = options_.modules->version();
  // The version starts empty, so the first call always installs.
  if (installedModulesVersion_ == version) return;
  installedModulesVersion_ = version;
  answerDefinitions();
  // reply_ is copied into the argument list before the call, so natives that overwrite reply_
  // during it do not change what is passed; callEntryAsIs keeps this from re-entering itself.
  callEntryAsIs("installModules", {reply_});
}

void JavaScriptInstance::evaluateBundle(std::string_view source, const std::string& fileName) {
  // Definitions go in before the bundle runs, so its top-level code already sees them.
  installModulesIfChanged();
  if (auto error = context_.evaluate(source, fileName)) abortOnUnhandledJavaScriptError(*error);
}

void JavaScriptInstance::runApplication(const std::string& moduleName, const JSONValue& props) {
  deliverRender(callEntry("runApplication", {moduleName, jsonText(props)}));
}

void JavaScriptInstance::requestRender() {
  if (renderPending_) return;
  renderPending_ = true;
  // weak_from_this makes a task that runs after the instance is gone do nothing.
  options_.mainQueue.async([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->renderNow();
  });
}

void JavaScriptInstance::renderNow() {
  // Cleared before rendering, so a request made during the render queues another task.
  renderPending_ = false;
  deliverRender(callEntry("render", {}));
}

void JavaScriptInstance::deliverRender(const DuktapeContext::CallOutcome& answer) {
  // A number, object or other non-string answer aborts; null or undefined means nothing is mounted
  // and is ignored below.
  if (answer.otherKind) {
    abortOnUnhandledJavaScriptError(std::string("Invalid rendered tree: it is ") +
                                    *answer.otherKind + ", not JSON text");
  }
  if (!answer.result || !options_.onRender) return;  // nothing mounted
  JSONValue tree;
  std::string problem;
  if (!parseBoundedJSON(*answer.result, &tree, &problem)) {
    abortOnUnhandledJavaScriptError("Invalid rendered tree: " + problem);
  }
  options_.onRender(tree);
}

void JavaScriptInstance::emitURL(const std::string& url) { callEntry("emitURL", {url}); }

void JavaScriptInstance::emitModuleEvent(const std::string& moduleName,
                                         const std::string& eventName, const JSONValue& body) {
  callEntry("emitModuleEvent", {moduleName, eventName, jsonText(body)});
}

void JavaScriptInstance::log(StringArgument level, StringArgument text) const {
  // Level is checked first, so when both are wrong the message names the level.
  for (const auto& [name, value] : {std::pair{"level", level}, std::pair{"text", text}}) {
    if (!value.text) {
      abortOnUnhandledJavaScriptError(std::string("TypeError: a log line's ") + name +
                                      " must be a string, not " + value.kind);
    }
  }
  // E.g. level "warn" and text "hi" log "[JS] [warn] hi"; any other level logs just "[JS] hi".
  if (level.text == "warn" || level.text == "error") {
    foundation::NSLog("[JS] [%@] %@", std::string(*level.text), std::string(*text.text));
  } else {
    foundation::NSLog("[JS] %@", std::string(*text.text));
  }
}

void JavaScriptInstance::answerModuleCall(StringArgument moduleName, StringArgument functionName,
                                          StringArgument argumentsJSON) {
  // Each rejection leaves an ERR_INVALID_ARGUMENTS reply for JavaScript instead of aborting.
  auto rejectArguments = [this](const std::string& message) {
    reply_ = jsonText({{"ok", false}, {"code", kInvalidArguments}, {"message", message}});
  };
  if (!moduleName.text || !functionName.text) {
    // Names the kind of the first non-string: with a string module name and a numeric function
    // name, the message ends "not a number".
    return rejectArguments(
        std::string("a module call names its module and function with strings, not ") +
        (moduleName.text ? functionName.kind : moduleName.kind));
  }
  if (!argumentsJSON.text) {
    return rejectArguments(std::string("the arguments of a module call must be JSON text, not ") +
                           argumentsJSON.kind);
  }
  JSONValue arguments;
  std::string problem;
  if (!parseBoundedJSON(*argumentsJSON.text, &arguments, &problem)) {
    return rejectArguments("the arguments of a module call are not valid JSON: " + problem);
  }
  // Valid JSON that is not an array, e.g. "{}", is still rejected, naming "object".
  if (!arguments.is_array()) {
    return rejectArguments(std::string("the arguments of a module call must be an array, not ") +
                           arguments.type_name());
  }
  JSONValue reply;
  // Any exception from the module becomes an ok:false reply: a NativeModuleError keeps its own
  // code, anything else is ERR_UNEXPECTED.
  try {
    reply = {{"ok", true},
             {"value", options_.modules->call(std::string(*moduleName.text),
                                              std::string(*functionName.text), arguments)}};
  } catch (const NativeModuleError& error) {
    reply = {{"ok", false}, {"code", error.code()}, {"message", error.what()}};
  } catch (const std::exception& error) {
    reply = {{"ok", false}, {"code", "ERR_UNEXPECTED"}, {"message", error.what()}};
  } catch (...) {
    reply = {{"ok", false}, {"code", "ERR_UNEXPECTED"}, {"message", "unknown failure"}};
  }
  reply_ = jsonText(reply);
}

void JavaScriptInstance::answerDefinitions() {
  // Each definition is sent as its name, function names only, events and views; the list is left
  // in reply_ both for the definitions native and for installModules.
  auto list = JSONValue::array();
  for (const auto& definition : options_.modules->definitions()) {
    auto functions = JSONValue::array();
    for (const auto& function : definition.functions) functions.push_back(function.name);
    list.push_back({{"name", definition.name},
                    {"functions", functions},
                    {"events", definition.events},
                    {"views", definition.views}});
  }
  reply_ = jsonText(list);
}

}  // namespace runtime
