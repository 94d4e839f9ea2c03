// Running bundles: rendering, properties, errors, console, linking and native modules.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>

#include "runtime/element_views.h"
#include "runtime/linking_manager.h"
#include "runtime/root_view_factory.h"
#include "runtime_test_support.h"
#include "uikit/ui_application_delegate.h"

namespace {

using foundation::NSDictionary;
using runtime::JSONValue;

class JavaScriptRuntimeTest : public testing::Test {
 protected:
  // The attach hook is cleared so a later test does not register this test's modules. Draining the
  // queue runs the tasks still pending while factory_ exists; it is declared after mainQueue_, so
  // it is destroyed first.
  void TearDown() override {
    runtime_test::setAttachHook(nullptr);
    mainQueue_.runUntilIdle();
  }

  // Starts source as the bundle of "main" and runs the main queue.
  std::shared_ptr<runtime::RuntimeRootView> run(
      const std::string& source, std::shared_ptr<const NSDictionary> launchOptions = nullptr) {
    // Each run overwrites main.jsbundle, and the location lambda reads location_ through this, so
    // it always answers the latest write.
    location_ = folder_.writeBundle("main.jsbundle", source);
    // Assigning a new factory destroys the previous one, so a second run in the same test starts a
    // new runtime.
    factory_ = std::make_unique<runtime::RootViewFactory>(
        [this] { return location_; }, nullptr, runtime::RuntimeMode::Default, mainQueue_);
    auto root = factory_->viewWithModuleName("main", nullptr, std::move(launchOptions));
    mainQueue_.runUntilIdle();
    return root;
  }
  // Valid only after run, because it reaches the registry through the current factory's runtime
  // host and runner.
  runtime::ModuleRegistry& modules() { return *factory_->runtimeHost()->runner()->modules(); }

  // The texts of the Text views directly under the root.
  static std::vector<std::string> texts(const std::shared_ptr<runtime::RuntimeRootView>& root) {
    // Only direct subviews that are Text views are collected. A bundle that renders a plain array
    // of strings gets one Text per string directly under the root.
    std::vector<std::string> out;
    for (const auto& view : root->subviews()) {
      if (auto text = std::dynamic_pointer_cast<runtime::TextElementView>(view)) {
        out.push_back(text->text());
      }
    }
    return out;
  }

  runtime_test::ManualTaskRunner mainQueue_;
  runtime_test::TemporaryFolder folder_;
  foundation::NSURLRef location_;
  std::unique_ptr<runtime::RootViewFactory> factory_;
};

// Nested Text children merge into one string ("Hello, " plus "world"). A loose string at View
// level becomes its own Text, null and false are dropped, and the array is flattened. Count is
// called with its props, giving "3 items". testID does not appear in the description.
TEST_F(JavaScriptRuntimeTest, RendersTheRootRegisteredAsMain) {
  testing::internal::CaptureStdout();
  auto root = run(R"JS(
    function Count(props) { return h('Text', null, props.n, ' items'); }
    AppRegistry.registerComponent('main', function () {
      return h('View', null,
               h('Text', null, 'Hello, ', h('Text', null, 'world')),
               'loose text', null, false,
               [h('View', { testID: 'inner' }, h(Count, { n: 3 }))]);
    });
  )JS");
  const auto printed = testing::internal::GetCapturedStdout();
  const std::string tree =
      "RuntimeRootView \"main\"\n"
      "  View\n"
      "    Text \"Hello, world\"\n"
      "    Text \"loose text\"\n"
      "    View\n"
      "      Text \"3 items\"\n";
  EXPECT_EQ(root->recursiveDescription(), tree);
  // Standard output gets the header followed by the same tree the root describes.
  EXPECT_EQ(printed, "=== main rendered ===\n" + tree);
  EXPECT_TRUE(root->contentDidAppear());
}

TEST_F(JavaScriptRuntimeTest, LaunchOptionsReachTheRootAsProps) {
  using namespace foundation;
  // An NSURL reaches the props as its string, NSNumber values as booleans and numbers, and the
  // nested dictionary as an object. The launch URL is also what Linking.getInitialURL returns.
  auto launchOptions = std::make_shared<NSDictionary>(NSDictionary::Storage{
      {uikit::UIApplicationLaunchOptionsURLKey, NSURL::URLWithString("quillstep://open?x=1")},
      {"flag", NSNumber::numberWithBool(true)},
      {"list", std::make_shared<NSArray>(std::vector<id>{std::make_shared<NSString>("a"),
                                                         NSNumber::numberWithDouble(0.5)})},
      {"nested", std::make_shared<NSDictionary>(
                     NSDictionary::Storage{{"count", NSNumber::numberWithLongLong(-3)}})},
  });
  const std::string bundle = R"JS(
    AppRegistry.registerComponent('main', function (props) {
      return [JSON.stringify(props), String(Linking.getInitialURL())];
    });
  )JS";
  auto root = run(bundle, launchOptions);
  auto shown = texts(root);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(JSONValue::parse(shown[0]), JSONValue::parse(R"({
    "UIApplicationLaunchOptionsURLKey": "quillstep://open?x=1", "flag": true,
    "list": ["a", 0.5], "nested": {"count": -3}})"));
  EXPECT_EQ(shown[1], "quillstep://open?x=1");

  // With no launch options the props are {}, and String(null) makes the initial URL show as
  // "null".
  root = run(bundle, nullptr);
  EXPECT_EQ(texts(root), (std::vector<std::string>{"{}", "null"}));
}

TEST_F(JavaScriptRuntimeTest, UncaughtErrorsEndTheProcessWithTheirMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    const char* bundle;
    const char* logged;
  } cases[] = {
      {"thrown while loading", "var x = 1;\nthrow new Error('boom');",
       "Unhandled JS Exception: Error: boom \\(.*main.jsbundle:2\\)"},
      {"syntax error", "var = ;", "Unhandled JS Exception: SyntaxError"},
      {"no root named main",
       "AppRegistry.registerComponent('other', function () { return null; });",
       "Unhandled JS Exception: Error: Invariant Violation: \"main\" has not been registered"},
      {"thrown while rendering",
       "AppRegistry.registerComponent('main', function () { throw new TypeError('bad props'); });",
       "Unhandled JS Exception: TypeError: bad props"},
      {"unknown element kind",
       "AppRegistry.registerComponent('main', function () { return h('Blink'); });",
       "Unhandled JS Exception: Error: Unknown element type \"Blink\""},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(run(c.bundle), testing::KilledBySignal(SIGABRT), c.logged) << c.name;
  }
}

// What a bundle hands to native code is checked for its kind and its nesting; a bundle
// that replaces the functions the runtime relies on (JSON.stringify, Array.prototype.join)
// ends the process with a clear message instead of a native crash or hang.
TEST_F(JavaScriptRuntimeTest, ValuesOfTheWrongShapeFromTheBundleEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string mountAnything =
      "AppRegistry.registerComponent('main', function () { return h('View'); });\n";
  // The runtime gets the rendered tree as the text that JSON.stringify returns, so replacing
  // JSON.stringify feeds arbitrary text to the native side. The 300000-level text is refused by
  // the JSON nesting limit of 512 before any element is checked.
  const struct {
    const char* name;
    std::string bundle;
    const char* logged;
  } cases[] = {
      {"element type that is an array",
       "JSON.stringify = function () { return '[{\"type\":[\"View\"]}]'; };\n" + mountAnything,
       "Unhandled JS Exception: Invalid rendered tree: an element's \"type\" is array, not a "
       "string"},
      {"tree nested 300,000 deep", R"JS(
         JSON.stringify = function () {
           var open = [], close = [];
           for (var i = 0; i < 300000; i++) {
             open.push('{"type":"View","children":[');
             close.push(']}');
           }
           return '[' + open.join('') + close.join('') + ']';
         };
       )JS" + mountAnything,
       "Unhandled JS Exception: Invalid rendered tree: nested deeper than 512 levels"},
      {"rendered tree that is not text",
       "JSON.stringify = function () { return 42; };\n" + mountAnything,
       "Unhandled JS Exception: Invalid rendered tree: it is a number, not JSON text"},
      {"log text that is not a string",
       "Array.prototype.join = function () { return {}; };\nconsole.log('x');\n" + mountAnything,
       "Unhandled JS Exception: TypeError: a log line's text must be a string, not an object"},
      {"unbounded recursion in the bundle", "function f() { return f() + 1; }\nf();\n",
       "Unhandled JS Exception: RangeError"},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(run(c.bundle), testing::KilledBySignal(SIGABRT), c.logged) << c.name;
  }
}

// Objects and arrays are printed as JSON, while undefined, null and true are printed as words.
// "%@" is not substituted. warn and error add a tag, and the cyclic object cannot be written as
// JSON, so it prints as [object Object]. Matching with find leaves the part before "] [JS]"
// unchecked.
TEST_F(JavaScriptRuntimeTest, ConsoleWritesLogLines) {
  testing::internal::CaptureStderr();
  run(R"JS(
    var cyclic = {}; cyclic.self = cyclic;
    console.log('plain', { a: 1 }, [1, 'x'], 2, undefined, null, true);
    console.info('with %@ placeholder');
    console.warn('careful');
    console.error(new Error('bad'), cyclic);
    AppRegistry.registerComponent('main', function () { return null; });
  )JS");
  const auto log = testing::internal::GetCapturedStderr();
  for (const char* line :
       {"] [JS] plain {\"a\":1} [1,\"x\"] 2 undefined null true\n", "] [JS] with %@ placeholder\n",
        "] [JS] [warn] careful\n", "] [JS] [error] Error: bad [object Object]\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  }
}

// The second listener is removed as soon as it is added, so removedCalls stays 0. The first
// listener stores the URL and asks for a render, which is why the root shows the URL after the
// queue runs.
TEST_F(JavaScriptRuntimeTest, OpenedURLsReachLinkingListenersAndARenderFollows) {
  auto root = run(R"JS(
    var last = 'none', removedCalls = 0;
    Linking.addEventListener('url', function (event) { last = event.url; AppRegistry.requestRender(); });
    Linking.addEventListener('url', function () { removedCalls++; }).remove();
    AppRegistry.registerComponent('main', function () { return [last, 'removed ' + removedCalls]; });
  )JS");
  EXPECT_EQ(texts(root), (std::vector<std::string>{"none", "removed 0"}));

  // The call returns true as soon as the URL is accepted; delivery to the listeners is queued.
  uikit::UIApplication application;
  EXPECT_TRUE(runtime::LinkingManager::applicationOpenURLOptions(
      application, foundation::NSURL::URLWithString("https://example.com/a?b=c"), {}));
  EXPECT_EQ(texts(root)[0], "none");  // delivered on the main queue, not synchronously
  mainQueue_.runUntilIdle();
  EXPECT_EQ(texts(root), (std::vector<std::string>{"https://example.com/a?b=c", "removed 0"}));
}

// The hook registers modules before the bundle runs, so NativeModules.Echo exists at the bundle's
// top level. Each module gives a name, functions, events and views. FancyView, registered as a
// view, is accepted by h, unlike "Blink" above.
TEST_F(JavaScriptRuntimeTest, NativeModulesAttachBeforeTheBundleRuns) {
  runtime_test::setAttachHook([](runtime::NativeModuleHost& host) {
    host.registerModule({"Echo",
                         {{"echo", [](const JSONValue& args) { return args; }},
                          {"fail",
                           [](const JSONValue&) -> JSONValue {
                             // A NativeModuleError reaches the bundle as a thrown error whose code
                             // and message are shown as "E_NOPE: nope".
                             throw runtime::NativeModuleError("E_NOPE", "nope");
                           }}},
                         {"changed"},
                         {"FancyView"}});
    host.registerModule({"Plain", {}, {}, {}});
  });
  auto root = run(R"JS(
    var echoed = NativeModules.Echo.echo(1, 'two', { three: 3 });
    var failure = null;
    try { NativeModules.Echo.fail(); } catch (e) { failure = e.code + ': ' + e.message; }
    var names = NativeModules.definitions().map(function (d) {
      return d.name + '(' + [d.functions.join(), d.events.join(), d.views.join()].join('|') + ')';
    }).join(' ');
    var received = 'nothing';
    NativeModules.addListener('Echo', 'changed', function (body) {
      received = JSON.stringify(body);
      AppRegistry.requestRender();
    });
    AppRegistry.registerComponent('main', function () {
      return h('View', null, JSON.stringify(echoed), failure, names,
               h('FancyView', null, received));
    });
  )JS");
  const std::string before =
      "RuntimeRootView \"main\"\n"
      "  View\n"
      "    Text \"[1,\"two\",{\"three\":3}]\"\n"
      "    Text \"E_NOPE: nope\"\n"
      "    Text \"Echo(echo,fail|changed|FancyView) Plain(||)\"\n"
      "    FancyView\n"
      "      Text \"nothing\"\n";
  EXPECT_EQ(root->recursiveDescription(), before);

  // The event is queued, so the view tree is unchanged until the queue runs. The listener then
  // stores the body and asks for a render.
  modules().sendEvent("Echo", "changed", {{"value", 42}});
  EXPECT_EQ(root->recursiveDescription(), before);  // delivered on the main queue
  mainQueue_.runUntilIdle();
  EXPECT_NE(root->recursiveDescription().find("Text \"{\"value\":42}\""), std::string::npos);
}

// Each argument text fails a different check, so only the first call reaches echo. The text for
// deep comes from new Array(300001).join('['), which gives 300000 brackets and passes the JSON
// limit of 512. '5' parses but is not an array, '[1,' does not parse, and undefined is not text at
// all.
TEST_F(JavaScriptRuntimeTest, ModuleCallsWithArgumentsOfTheWrongShapeAreRejected) {
  int calls = 0;
  runtime_test::setAttachHook([&calls](runtime::NativeModuleHost& host) {
    host.registerModule({"Echo",
                         {{"echo",
                           [&calls](const JSONValue& args) {
                             ++calls;
                             return args;
                           }}},
                         {},
                         {}});
  });
  // Each call goes out with the arguments text that JSON.stringify is made to answer.
  auto root = run(R"JS(
    var stringify = JSON.stringify;
    function callWith(argumentsText) {
      JSON.stringify = function () { return argumentsText; };
      try {
        return 'ok ' + stringify(NativeModules.Echo.echo());
      } catch (e) {
        return e.code + ': ' + e.message;
      } finally {
        JSON.stringify = stringify;
      }
    }
    var deep = new Array(300001).join('[') + new Array(300001).join(']');
    var shown = [callWith('[1,"two"]'), callWith(deep), callWith('5'), callWith('[1,'),
                 callWith(undefined)];
    AppRegistry.registerComponent('main', function () { return shown; });
  )JS");
  const auto shown = texts(root);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "ok [1,\"two\"]");
  EXPECT_EQ(shown[1],
            "ERR_INVALID_ARGUMENTS: the arguments of a module call are not valid JSON: nested "
            "deeper than 512 levels");
  EXPECT_EQ(shown[2],
            "ERR_INVALID_ARGUMENTS: the arguments of a module call must be an array, not number");
  EXPECT_NE(shown[3].find("ERR_INVALID_ARGUMENTS: the arguments of a module call are not valid "
                          "JSON: [json.exception.parse_error"),
            std::string::npos)
      << shown[3];
  EXPECT_EQ(shown[4],
            "ERR_INVALID_ARGUMENTS: the arguments of a module call must be JSON text, not "
            "undefined");
  // Only the valid '[1,"two"]' call reached the native function.
  EXPECT_EQ(calls, 1);
}

TEST_F(JavaScriptRuntimeTest, ReloadBuildsANewContextAndAttachesModulesAgain) {
  // The hook and the module function both capture attaches by reference, so attaches() returns the
  // count at the time it is called.
  int attaches = 0;
  runtime_test::setAttachHook([&attaches](runtime::NativeModuleHost& host) {
    ++attaches;
    host.registerModule(
        {"Counter",
         {{"attaches", [&attaches](const JSONValue&) { return JSONValue(attaches); }}},
         {},
         {}});
  });
  auto root = run(R"JS(
    this.evaluations = (this.evaluations || 0) + 1;
    var attaches = NativeModules.Counter.attaches();
    AppRegistry.registerComponent('main', function () {
      return 'evaluations ' + evaluations + ', attaches ' + attaches;
    });
  )JS");
  // Both counts are 1 after the first run.
  EXPECT_EQ(texts(root), std::vector<std::string>{"evaluations 1, attaches 1"});
  factory_->runtimeHost()->reload();
  mainQueue_.runUntilIdle();
  // evaluations returns to 1 because the reload gives the bundle a new global object. The hook
  // runs again, so attaches() returns 2.
  EXPECT_EQ(texts(root), std::vector<std::string>{"evaluations 1, attaches 2"});
  // The registry reached after the reload holds Counter once, not once per attach.
  EXPECT_EQ(modules().definitions().size(), 1u);
}

}  // namespace
