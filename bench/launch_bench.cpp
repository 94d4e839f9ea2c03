// Whole-process launch: from starting the app binary to the root "main" shown (its
// view tree written out), with the sample bundle and with a generated 5 MB bundle,
// and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TemporaryApp {
  fs::path root;
  fs::path package;
  explicit TemporaryApp(std::size_t generatedBundleBytes) {
    std::string pattern = (fs::temp_directory_path() / "qs-launch-XXXXXX").string();
    root = mkdtemp(pattern.data());
    package = root / "Quillstep.app";
    fs::copy(QS_APP_DIR, package, fs::copy_options::recursive);
    fs::create_directories(root / "container");
    if (generatedBundleBytes > 0) writeGeneratedBundle(generatedBundleBytes);
  }
  ~TemporaryApp() { fs::remove_all(root); }

  // A bundle of the given size: many small functions, as a bundler emits them, and the
  // sample's root.
  void writeGeneratedBundle(std::size_t bytes) const {
    std::ofstream out(package / "main.jsbundle");
    std::size_t written = 0;
    for (int i = 0; written < bytes; ++i) {
      std::string chunk = "function module" + std::to_string(i) +
                          "(exports) { exports.value = 'padding text of module " +
                          std::to_string(i) + "'; return exports.value.length + " +
                          std::to_string(i) + "; }\n";
      out << chunk;
      written += chunk.size();
    }
    out << "AppRegistry.registerComponent('main', function () { return h('Text', null, "
           "'generated'); });\n";
  }
};

// Starts the app, waits until the root is shown, ends it; answers the seconds to the
// root shown and the process's peak resident memory in KiB.
std::pair<double, long> launchOnce(const TemporaryApp& app) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {-1, 0};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string executable = (app.package / "Quillstep").string();
  const std::string home = "CFFIXED_USER_HOME=" + (app.root / "container").string();
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(home.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};

  const auto started = std::chrono::steady_clock::now();
  pid_t pid = -1;
  posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string seen;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
    seen.append(buffer, static_cast<std::size_t>(n));
    if (seen.find("=== main rendered ===") != std::string::npos &&
        seen.find("\n", seen.find("=== main rendered ===")) != std::string::npos) {
      break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {seconds, usage.ru_maxrss};
}

void launch(benchmark::State& state, std::size_t bundleBytes) {
  TemporaryApp app(bundleBytes);
  long peak = 0;
  for (auto _ : state) {
    auto [seconds, maxrss] = launchOnce(app);
    state.SetIterationTime(seconds);
    peak = std::max(peak, maxrss);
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
