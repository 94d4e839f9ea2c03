#include "driver/command_channel.h"

#include "driver/command_output.h"
#include "driver/command_words.h"
#include "foundation/one_line_text.h"

namespace driver {

CommandChannel& CommandChannel::shared() {
  static auto* channel = new CommandChannel();
  return *channel;
}

void CommandChannel::registerCommand(const std::string& name, std::string usage, Handler handler) {
  std::lock_guard lock(mutex_);
  commands_.insert_or_assign(name, Command{std::move(usage), std::move(handler)});
}

bool CommandChannel::dispatchLine(const std::string& line) {
  auto [name, arguments] = splitFirstWord(line);
  if (name.empty()) return false;
  bool found = false;
  Handler handler;
  std::string known;
  {
    std::lock_guard lock(mutex_);
    if (auto it = commands_.find(name); it != commands_.end()) {
      found = true;
      handler = it->second.handler;
    } else {
      for (const auto& [knownName, command] : commands_) {
        known += known.empty() ? knownName : ", " + knownName;
      }
    }
  }
  if (!found) {
    // The name is cut here, so that the list of known commands still shows after it.
    printCommandError("unknown command \"" + foundation::cutToByteLimit(name) +
                      "\" (known commands: " + (known.empty() ? "none" : known) + ")");
    return false;
  }
  // Outside the lock: a handler may register commands or ask for the help text.
  if (handler) handler(arguments);
  return true;
}

std::string CommandChannel::helpText() {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const auto& [name, command] : commands_) {
    text += command.usage;
    text += '\n';
  }
  return text;
}

}  // namespace driver
