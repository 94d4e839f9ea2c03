// Whole-process launch: from starting the app binary to the root "main" shown (its
// view tree written out), with the sample bundle and with a generated 5 MB bundle,
// and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "launch_process.h"

namespace {

void launch(benchmark::State& state, std::size_t bundleBytes) {
  bench::TemporaryApp app(bundleBytes);
  long peak = 0;
  for (auto _ : state) {
    const auto launch = bench::launchUntilRendered({app.executable()}, {app.homeVariable()});
    if (launch.seconds < 0) {
      state.SkipWithError("the app did not show its root");
      break;
    }
    state.SetIterationTime(launch.seconds);
    peak = std::max(peak, launch.peakKiB);
  }
  state.counters["peak_rss_KiB"] = static_cast<double>(peak);
}

void BM_LaunchSampleBundle(benchmark::State& state) { launch(state, 0); }
void BM_LaunchGenerated5MBBundle(benchmark::State& state) { launch(state, 5 << 20); }
BENCHMARK(BM_LaunchSampleBundle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LaunchGenerated5MBBundle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
