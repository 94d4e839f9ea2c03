// Launching a copy of the laid-out app and timing it to its root shown: what the launch
// benchmarks share.
#pragma once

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
#include <vector>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// A temporary copy of the app folder with a container of its own, optionally with a
// generated bundle in place of the sample's.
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

  fs::path executable() const { return package / "Quillstep"; }
  fs::path bundle() const { return package / "main.jsbundle"; }
  std::string homeVariable() const { return "CFFIXED_USER_HOME=" + (root / "container").string(); }

  // A bundle of the given size: many small functions, as a bundler emits them, and the
  // sample's root.
  void writeGeneratedBundle(std::size_t bytes) const {
    std::ofstream out(bundle());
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

struct Launch {
  double seconds = -1;  // from the start to the "=== main rendered ===" line read whole
  long peakKiB = 0;     // the process's peak resident memory
};

// Starts arguments[0] with the given extra environment, waits until it has written the
// root shown, ends it.
inline Launch launchUntilRendered(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& extraEnvironment) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const auto& variable : extraEnvironment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  const std::string marker = "=== main rendered ===";
  std::string seen;
  bool rendered = false;
  char buffer[4096];
  ssize_t n;
  while (!rendered && (n = read(out[0], buffer, sizeof buffer)) > 0) {
    seen.append(buffer, static_cast<std::size_t>(n));
    const auto at = seen.find(marker);
    rendered = at != std::string::npos && seen.find('\n', at) != std::string::npos;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {rendered ? seconds : -1, usage.ru_maxrss};
}

}  // namespace bench
