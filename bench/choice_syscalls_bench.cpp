// The system calls of one stored-outcome bundle choice, the first in its process, made
// by the host and by the choice floor (choice_floor.cpp) on the same container.
//
// Each choice runs in a traced child, from where a launch stands before its choice.
// Threads the child starts are not traced: only what the choosing thread waits for counts.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/bundle_choice.h"
#include "app/system_bundle_choice_platform.h"
#include "choice_floor.h"
#include "dispatch/main_queue.h"
#include "foundation/app_container.h"
#include "tests/support/system_calls_of_child.h"

namespace {

namespace fs = std::filesystem;

// The version in the sample Info.plist beside the bench, and the store's name there.
constexpr const char* kVersion = "1.4.0";
constexpr const char* kStoreName = "app.quillstep.host.plist";

// A container holding a good stored bundle and a store with the counter at 0.
struct Container {
  fs::path root;
  fs::path store;
  fs::path bundle;
  fs::path stamp;
  Container() {
    std::string pattern = (fs::temp_directory_path() / "qs-choice-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    store = root / "Library/Preferences" / kStoreName;
    bundle = root / "Documents/ota/active/index.bundle";
    stamp = root / "Documents/ota/active/native-version.txt";
    fs::create_directories(store.parent_path());
    fs::create_directories(bundle.parent_path());
    std::ofstream(bundle) << "globalThis.x = 1;\n";
    std::ofstream(stamp) << kVersion << "\n";
    ::setenv("CFFIXED_USER_HOME", root.c_str(), 1);
  }
  ~Container() { fs::remove_all(root); }
  void resetCounter() const {
    std::ofstream(store) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<plist version=\"1.0\">\n<dict>\n"
                            "\t<key>ota_consecutive_crashes</key>\n\t<integer>0</integer>\n"
                            "</dict>\n</plist>\n";
  }
};

// The number of system calls choose makes in a child, after prepare; -1 when it fails.
long countSystemCalls(const std::function<void()>& prepare, const std::function<bool()>& choose) {
  const auto calls = quillstep::testing::systemCallsOf(prepare, choose);
  return calls ? static_cast<long>(calls->size()) : -1;
}

void BM_StoredOutcomeChoiceSystemCalls(benchmark::State& state) {
  const Container container;
  // What a launch has done before its choice: it found the container to hold it, and
  // made its main queue.
  std::shared_ptr<quillstep::SystemBundleChoicePlatform> platform;
  const auto beforeChoice = [&] {
    foundation::processAppContainerPath();
    platform = std::make_shared<quillstep::SystemBundleChoicePlatform>(dispatch::MainQueue::main());
  };
  const auto hostChoice = [&] {
    const quillstep::BundleChoice choice(platform);
    const auto chosen = choice.bundleLocation();
    return chosen && chosen->path().ends_with("ota/active/index.bundle");
  };
  const auto floorChoice = [&] {
    return choiceFloor(container.store.c_str(), container.bundle.c_str(), container.stamp.c_str(),
                       kVersion) == 1;
  };
  double hostCalls = 0;
  double floorCalls = 0;
  for (auto _ : state) {
    container.resetCounter();
    const long ofHost = countSystemCalls(beforeChoice, hostChoice);
    container.resetCounter();
    const long ofFloor = countSystemCalls([] {}, floorChoice);
    if (ofHost < 0 || ofFloor < 0) {
      state.SkipWithError("a choice failed or could not be traced");
      return;
    }
    hostCalls += static_cast<double>(ofHost);
    floorCalls += static_cast<double>(ofFloor);
  }
  state.counters["host_calls"] = benchmark::Counter(hostCalls, benchmark::Counter::kAvgIterations);
  state.counters["floor_calls"] =
      benchmark::Counter(floorCalls, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = floorCalls > 0 ? hostCalls / floorCalls : 0;
}
BENCHMARK(BM_StoredOutcomeChoiceSystemCalls)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
