/*
 * Registers "reload" with the shared command channel; the handler ignores the command's argument
 * text and calls reload.
 */
#include "runtime/reload_command.h"

#include "uikit/command_channel.h"

namespace runtime {

void registerReloadCommand(std::function<void()> reload) {
  uikit::CommandChannel::shared().registerCommand(
      "reload", "reload — loads the JavaScript bundle again",
      [reload = std::move(reload)](const std::string&) { reload(); });
}

}  // namespace runtime
