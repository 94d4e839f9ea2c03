/*
 * Checks four things about ModuleRegistry: how repeat registrations of one module name resolve,
 * the error raised by unknown calls, the release of module state on removal, and event delivery
 * through a main queue. The modules here are one-function definitions built by module().
 * registered() reads a registry back as text by calling each module's function. The event test
 * uses a ManualTaskRunner, so nothing is delivered until the test itself runs the queue.
 */
#include "runtime/module_registry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "runtime_test_support.h"

namespace {

using runtime::JSONValue;
using runtime::ModuleDefinition;
using runtime::ModuleRegistry;

// A module whose one function answers which registration it came from.
ModuleDefinition module(const std::string& name, const std::string& version) {
  // The four fields are the name, the function table and two empty members. The one function
  // ignores its arguments and answers the version string captured when the module was made.
  return {name, {{"version", [version](const JSONValue&) { return JSONValue(version); }}}, {}, {}};
}

// Lists modules in definitions() order as space-separated name=version pairs, e.g. "A=2 B=1", so
// both which registration won a name and where it sits show in one string.
std::string registered(const ModuleRegistry& registry) {
  std::string out;
  for (const auto& definition : registry.definitions()) {
    out += (out.empty() ? "" : " ") + definition.name + "=" +
           registry.call(definition.name, "version", JSONValue::array()).get<std::string>();
  }
  return out;
}

// A replacement keeps the first registration's position. A protected registration blocks every
// later one of its name, protected or not. An unprotected registration can be replaced by a
// protected one, which then blocks the rest.
TEST(ModuleRegistryTest, LaterRegistrationReplacesUnlessTheEarlierIsProtected) {
  struct Registration {
    std::string name, version;
    bool isProtected;
  };
  const struct {
    const char* name;
    std::vector<Registration> registrations;
    const char* expected;
  } cases[] = {
      {"replaced in place", {{"A", "1", false}, {"B", "1", false}, {"A", "2", false}}, "A=2 B=1"},
      {"protected stays", {{"A", "1", true}, {"A", "2", false}, {"A", "3", true}}, "A=1"},
      {"protected replacement then protects",
       {{"A", "1", false}, {"A", "2", true}, {"A", "3", false}},
       "A=2"},
      {"distinct names in order", {{"B", "1", false}, {"A", "1", true}}, "B=1 A=1"},
  };
  // One queue serves every case; it is created first, so it outlives each registry made in the
  // loop.
  runtime_test::ManualTaskRunner mainQueue;
  for (const auto& c : cases) {
    auto registry = std::make_shared<ModuleRegistry>(mainQueue);
    for (const auto& r : c.registrations)
      registry->registerModule(module(r.name, r.version), r.isProtected);
    EXPECT_EQ(registered(*registry), c.expected) << c.name;
  }
}

// An unknown function and an unknown module both raise the same code, and the message names
// Module.function.
TEST(ModuleRegistryTest, CallingWhatIsNotRegisteredIsAModuleError) {
  runtime_test::ManualTaskRunner mainQueue;
  ModuleRegistry registry(mainQueue);
  registry.registerModule(module("A", "1"));
  for (const auto& [moduleName, functionName] :
       {std::pair{"A", "missing"}, std::pair{"Missing", "version"}}) {
    try {
      registry.call(moduleName, functionName, JSONValue::array());
      ADD_FAILURE() << moduleName << "." << functionName;
    } catch (const runtime::NativeModuleError& error) {
      EXPECT_EQ(error.code(), "ERR_UNKNOWN_FUNCTION");
      EXPECT_NE(std::string(error.what()).find(std::string(moduleName) + "." + functionName),
                std::string::npos);
    }
  }
}

TEST(ModuleRegistryTest, RemovingAllModulesReleasesTheirState) {
  runtime_test::ManualTaskRunner mainQueue;
  ModuleRegistry registry(mainQueue);
  auto state = std::make_shared<int>(7);
  std::weak_ptr<int> watcher = state;
  registry.registerModule(
      {"A", {{"f", [state](const JSONValue&) { return JSONValue(*state); }}}, {}, {}});
  // After this reset, the copy captured in the registered function is the only owner, so watcher
  // expiring shows that removeAllModules destroyed the function objects.
  state.reset();
  const auto before = registry.version();
  registry.removeAllModules();
  EXPECT_TRUE(watcher.expired());
  EXPECT_TRUE(registry.definitions().empty());
  // Removal also moves version() off its earlier value.
  EXPECT_NE(registry.version(), before);
}

TEST(ModuleRegistryTest, EventsArriveOnTheMainQueueFromAnyThread) {
  runtime_test::ManualTaskRunner mainQueue;
  auto registry = std::make_shared<ModuleRegistry>(mainQueue);
  std::vector<std::string> delivered;
  const auto mainThread = std::this_thread::get_id();
  registry->setEventSink(
      [&](const std::string& moduleName, const std::string& eventName, const JSONValue& body) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        delivered.push_back(moduleName + "." + eventName + " " + body.dump());
      });
  registry->sendEvent("A", "here", {{"n", 1}});
  // The sink is checked to run on the test thread even for an event sent from another thread.
  // Events queue in send order, and none arrive before runUntilIdle.
  std::thread([&] { registry->sendEvent("A", "there", JSONValue::array({2})); }).join();
  EXPECT_TRUE(delivered.empty());
  mainQueue.runUntilIdle();
  EXPECT_EQ(delivered, (std::vector<std::string>{"A.here {\"n\":1}", "A.there [2]"}));

  // An event still queued when the registry goes is dropped.
  registry->sendEvent("A", "late", nullptr);
  // The last owner goes while an event is still queued. The queued task must neither keep the
  // registry alive nor reach the sink, so the count stays at the two earlier events.
  registry.reset();
  mainQueue.runUntilIdle();
  EXPECT_EQ(delivered.size(), 2u);
}

}  // namespace
