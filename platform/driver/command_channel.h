// How the system's events reach the running app on Linux: one command a line on
// standard input ("reload", "open-url ...", "terminate", ...). Parts of the platform
// register the commands they serve; lines are handled on the main queue.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace driver {

class CommandChannel {
 public:
  using Handler = std::function<void(const std::string& arguments)>;

  static CommandChannel& shared();

  // Serves the command word name; arguments is the rest of the line, trimmed.
  // A later registration under the same name replaces the earlier one.
  void registerCommand(const std::string& name, std::string usage, Handler handler);
  // Runs the line's command. An empty line is ignored; an unknown command gets an
  // error line on standard error naming the known commands. Answers whether a
  // command ran.
  bool dispatchLine(const std::string& line);
  // The usage text of every command, one line each, in the order of their names.
  std::string helpText();

 private:
  struct Command {
    std::string usage;
    Handler handler;
  };
  std::mutex mutex_;
  std::map<std::string, Command> commands_;
};

}  // namespace driver
