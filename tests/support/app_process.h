// Runs the built app as a child process, with its standard input, output and error
// on pipes, so an end-to-end test can wait for lines, send commands and end it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace quillstep::testing {

class AppProcess {
 public:
  struct Exit {
    bool exited = false;  // ended by exit(); otherwise by a signal
    int status = 0;       // exit status or signal number
  };

  // Starts executable with args and the current environment plus environment.
  AppProcess(const std::filesystem::path& executable, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& environment);
  ~AppProcess();
  AppProcess(const AppProcess&) = delete;
  AppProcess& operator=(const AppProcess&) = delete;

  // Waits until a line of standard output or error, from the line numbered from on,
  // matches pattern; answers it, or nothing when the time ran out or the process
  // closed both streams.
  std::optional<std::string> waitForLine(const std::string& pattern,
                                         std::chrono::milliseconds timeout, std::size_t from = 0);
  // The number of lines so far: the from of a wait for lines still to come.
  std::size_t lineCount() const;
  // Writes a line to the app's standard input.
  void send(const std::string& line);
  void signal(int signum);
  // Waits for the process to end (killing it with SIGKILL when timeout runs out) and
  // for what it wrote to be read.
  Exit wait(std::chrono::milliseconds timeout);
  // Everything both streams printed so far.
  std::string output() const;
  pid_t pid() const { return pid_; }

 private:
  void readStream(int fd);

  pid_t pid_ = -1;
  int stdinFd_ = -1;
  std::optional<Exit> exit_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::string output_;
  int openStreams_ = 2;
  std::vector<std::thread> readers_;
};

// The app folder the build laid out.
std::filesystem::path appFolder();
// The sources of the sample package and the sample over-the-air bundles.
std::filesystem::path samplesFolder();
// A temporary folder removed when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quillstep::testing
