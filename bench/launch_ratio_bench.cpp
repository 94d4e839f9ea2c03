// The app's launch against the runner floor's, side by side: exec to the root shown
// ("=== main rendered ===") in interleaved pairs, on the sample bundle and on a generated
// 5 MB bundle; the median of each, their ratio and each one's peak memory, with the
// launch goals: at most 1.5x the floor on the sample, 1.1x on 5 MB, and at most 3 MiB
// more memory.
//
// Usage: launch_ratio_bench [PAIRS]   (21 by default; exits 1 when a goal is missed)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "launch_process.h"

namespace {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Side {
  std::vector<double> seconds;
  long peakKiB = 0;
  bool failed = false;
  void add(const bench::Launch& launch) {
    if (launch.seconds < 0) failed = true;
    seconds.push_back(launch.seconds);
    peakKiB = std::max(peakKiB, launch.peakKiB);
  }
};

// Runs the pairs, alternating which side goes first; answers whether the goals hold.
bool compare(const char* name, std::size_t bundleBytes, int pairs, double ratioGoal) {
  bench::TemporaryApp app(bundleBytes);
  auto host = [&] { return bench::launchUntilRendered({app.executable()}, {app.homeVariable()}); };
  auto floor = [&] { return bench::launchUntilRendered({QS_RUNNER_FLOOR, app.bundle()}, {}); };
  host();  // warms the page cache for both
  floor();
  Side hostSide;
  Side floorSide;
  for (int i = 0; i < pairs; ++i) {
    if (i % 2 == 0) {
      hostSide.add(host());
      floorSide.add(floor());
    } else {
      floorSide.add(floor());
      hostSide.add(host());
    }
  }
  if (hostSide.failed || floorSide.failed) {
    std::printf("%-10s a launch did not show its root (%s)\n", name,
                hostSide.failed ? "app" : "floor");
    return false;
  }
  const double hostMs = median(hostSide.seconds) * 1e3;
  const double floorMs = median(floorSide.seconds) * 1e3;
  const double ratio = hostMs / floorMs;
  const long extraKiB = hostSide.peakKiB - floorSide.peakKiB;
  const bool fast = ratio <= ratioGoal;
  const bool lean = extraKiB <= 3 * 1024;
  std::printf("%-10s %9.2f ms %9.2f ms %6.2fx (goal %.1fx %s) %8ld KiB %8ld KiB %+7ld KiB (%s)\n",
              name, hostMs, floorMs, ratio, ratioGoal, fast ? "met" : "MISSED", hostSide.peakKiB,
              floorSide.peakKiB, extraKiB, lean ? "met" : "MISSED");
  return fast && lean;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::printf("%d interleaved pairs; median exec -> root shown, peak RSS\n", pairs);
  std::printf("%-10s %12s %12s %7s %16s %12s %12s %10s\n", "bundle", "app", "floor", "ratio", "",
              "app RSS", "floor RSS", "extra");
  const bool sample = compare("sample", 0, pairs, 1.5);
  const bool large = compare("5 MB", 5 << 20, pairs, 1.1);
  return sample && large ? 0 : 1;
}
