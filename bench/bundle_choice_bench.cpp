// One whole bundle choice against the real files of a temporary container, on a
// warm file cache, for the stored, mismatch and plain-fallback outcomes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/bundle_choice.h"
#include "app/system_bundle_choice_platform.h"
#include "dispatch/main_queue.h"

namespace {

namespace fs = std::filesystem;

// The system platform, but resets are counted rather than queued on a main queue
// that never runs here.
class BenchPlatform final : public quillstep::SystemBundleChoicePlatform {
 public:
  BenchPlatform() : SystemBundleChoicePlatform(dispatch::MainQueue::main()) {}
  void dispatchAfterMainQueue(std::chrono::nanoseconds, std::function<void()>) override {
    ++resetsScheduled;
  }
  std::size_t resetsScheduled = 0;
};

struct Container {
  fs::path root;
  fs::path active;
  Container() {
    std::string pattern = (fs::temp_directory_path() / "qs-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    active = root / "Documents/ota/active";
    setenv("CFFIXED_USER_HOME", root.c_str(), 1);
  }
  ~Container() { fs::remove_all(root); }
  void clear() const { fs::remove_all(active); }
  void putStoredBundle(const std::string& stamp) const {
    fs::create_directories(active);
    std::ofstream(active / "index.bundle") << "globalThis.x = 1;\n";
    std::ofstream(active / "native-version.txt") << stamp << "\n";
  }
};

// One container for the process: the platform finds it through the environment once.
Container& container() {
  static Container instance;
  instance.clear();
  return instance;
}

void BM_StoredOutcome(benchmark::State& state) {
  container().putStoredBundle("1.4.0");
  auto platform = std::make_shared<BenchPlatform>();
  quillstep::BundleChoice choice(platform);
  for (auto _ : state) {
    benchmark::DoNotOptimize(choice.bundleLocation());
    state.PauseTiming();
    platform->setIntegerForKey(0, quillstep::kCrashCounterKey);  // stays below the guard
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoredOutcome);

void BM_MismatchOutcome(benchmark::State& state) {
  auto& files = container();
  auto platform = std::make_shared<BenchPlatform>();
  quillstep::BundleChoice choice(platform);
  for (auto _ : state) {
    state.PauseTiming();
    files.putStoredBundle("1.3.0");
    state.ResumeTiming();
    benchmark::DoNotOptimize(choice.bundleLocation());
  }
}
BENCHMARK(BM_MismatchOutcome);

void BM_PlainFallback(benchmark::State& state) {
  container();
  auto platform = std::make_shared<BenchPlatform>();
  quillstep::BundleChoice choice(platform);
  for (auto _ : state) benchmark::DoNotOptimize(choice.bundleLocation());
}
BENCHMARK(BM_PlainFallback);

}  // namespace

BENCHMARK_MAIN();
