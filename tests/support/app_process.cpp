/*
 * Runs an app as a child process for tests, with pipes on its stdin, stdout and stderr. The
 * constructor spawns it and starts one reader thread per output pipe. Readers append to a shared
 * output buffer and line list under mutex_ and wake waiters through changed_. Tests wait for lines
 * by regex, write lines to stdin, send signals and wait for exit, which also waits for the readers
 * to drain. The destructor kills a process still running, closes stdin and joins the readers.
 */
#include "support/app_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace quillstep::testing {

AppProcess::AppProcess(const std::filesystem::path& executable,
                       const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& environment) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps the child from inheriting the pipe ends. The dup2 targets 0, 1 and 2 do
  // not carry the flag, so only those survive the spawn.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

  std::vector<std::string> argStrings{executable.string()};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argStrings, which must live until posix_spawn returns.
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Starts from this process's environment and lets the given entries override it. Entries without
  // '=' are dropped, and the map sorts the result by key.
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [key, value] : environment) env[key] = value;
  std::vector<std::string> envStrings;
  for (const auto& [key, value] : env) envStrings.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // posix_spawn uses the path as given, with no PATH search.
  int rc = posix_spawn(&pid_, argStrings[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends at once, so a reader sees end of file as soon as no process
  // holds the write end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // On failure the parent's own ends are closed as well before the throw.
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    close(err[0]);
    throw std::runtime_error("could not start " + argStrings[0]);
  }
  stdinFd_ = in[1];
  readers_.emplace_back([this, fd = out[0]] { readStream(fd); });
  readers_.emplace_back([this, fd = err[0]] { readStream(fd); });
}

AppProcess::~AppProcess() {
  // A zero timeout means a process still running is killed with SIGKILL and reaped.
  if (!exit_) wait(std::chrono::milliseconds(0));
  if (stdinFd_ >= 0) close(stdinFd_);
  // Readers stop only at end of file, which the ended child and the closed parent ends allow.
  for (auto& reader : readers_) reader.join();
}

void AppProcess::readStream(int fd) {
  std::string pending;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Each stream keeps its own pending partial line, so stdout and stderr never mix within one
    // line. Whole lines from both interleave in lines_ in arrival order, stored without the
    // newline.
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(n));
    pending.append(buffer, static_cast<std::size_t>(n));
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      lines_.push_back(pending.substr(0, nl));
      pending.erase(0, nl + 1);
    }
    changed_.notify_all();
  }
  close(fd);
  std::lock_guard lock(mutex_);
  // A last line with no newline is still kept once its stream ends.
  if (!pending.empty()) lines_.push_back(pending);
  --openStreams_;
  changed_.notify_all();
}

// from lets a caller skip lines already seen, e.g. a lineCount() taken before send. A match may
// fall anywhere in a line: with lines {"boot", "ready 3"}, pattern "ready" and from 1, the answer
// is "ready 3". Answers nullopt when every stream has closed with no match, or when the timeout
// passes.
std::optional<std::string> AppProcess::waitForLine(const std::string& pattern,
                                                   std::chrono::milliseconds timeout,
                                                   std::size_t from) {
  const std::regex re(pattern);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  std::size_t checked = from;
  for (;;) {
    for (; checked < lines_.size(); ++checked) {
      if (std::regex_search(lines_[checked], re)) return lines_[checked];
    }
    if (openStreams_ == 0) return std::nullopt;
    // On timeout, lines added during the last wait are still checked before giving up.
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      for (; checked < lines_.size(); ++checked) {
        if (std::regex_search(lines_[checked], re)) return lines_[checked];
      }
      return std::nullopt;
    }
  }
}

std::size_t AppProcess::lineCount() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

void AppProcess::send(const std::string& line) {
  std::string text = line + "\n";
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write may take only part of the text, so the loop moves past what was written; an error
    // other than EINTR ends the send without a report.
    ssize_t n = write(stdinFd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void AppProcess::signal(int signum) { ::kill(pid_, signum); }

AppProcess::Exit AppProcess::wait(std::chrono::milliseconds timeout) {
  // The first result is kept, so later calls and the destructor do not wait again.
  if (exit_) return *exit_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // Polls without blocking every 10 ms so the deadline can be checked. At the deadline the
    // process is killed and reaped with a blocking waitpid.
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) break;
    if (r < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Exit's second member holds the exit code after a normal exit and the signal number otherwise,
  // e.g. {false, 9} after SIGKILL.
  exit_ = WIFEXITED(status) ? Exit{true, WEXITSTATUS(status)} : Exit{false, WTERMSIG(status)};
  // Whatever the process wrote before it ended is read before the caller looks at it.
  std::unique_lock lock(mutex_);
  // Waits at most 10 seconds for the readers to finish.
  changed_.wait_for(lock, std::chrono::seconds(10), [this] { return openStreams_ == 0; });
  return *exit_;
}

std::string AppProcess::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

// The path comes from a compile-time definition.
std::filesystem::path appFolder() { return QS_APP_DIR; }

std::filesystem::path samplesFolder() { return QS_SAMPLES_DIR; }

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillstep-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder, so pattern becomes the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing if removal fails.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quillstep::testing
