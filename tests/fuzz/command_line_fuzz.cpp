// Standard input as the app reads it: bytes cut into lines, each line split into
// words and run as a command of the command channel, with the application commands
// (open-url, continue-activity, terminate, help) registered over an application whose
// delegate takes every URL and activity.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/line_splitter.h"
#include "driver/application_commands.h"
#include "driver/command_channel.h"
#include "driver/command_words.h"
#include "fuzz_check.h"
#include "uikit/ui_application_delegate.h"

namespace {

using namespace driver;
using namespace uikit;

// Looks at everything a command hands over, as the app's delegate passes it on.
class AcceptingDelegate : public UIApplicationDelegate {
 public:
  bool respondsToSelector(Selector selector) const override {
    return selector == Selector::applicationOpenURLOptions ||
           selector == Selector::applicationContinueUserActivityRestorationHandler;
  }
  bool applicationOpenURLOptions(UIApplication&, foundation::NSURLRef url,
                                 NSDictionaryRef options) override {
    (void)url->path();
    if (options) (void)options->description();
    return true;
  }
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication&, std::shared_ptr<const NSUserActivity> activity,
      UIRestorationHandler restorationHandler) override {
    if (auto url = activity->webpageURL()) (void)url->path();
    if (auto info = activity->userInfo()) (void)info->description();
    restorationHandler(nullptr);
    return true;
  }
};

CommandChannel& channel() {
  static auto* application = new std::shared_ptr<UIApplication>(new UIApplication());
  static auto* delegate = new std::shared_ptr<AcceptingDelegate>(new AcceptingDelegate());
  static auto* channel = [] {
    auto* made = new CommandChannel();
    (*application)->setDelegate(*delegate);
    registerApplicationCommands(*made, *application, [] {});
    return made;
  }();
  return *channel;
}

std::vector<std::string> linesOf(std::string_view bytes, std::size_t cut) {
  dispatch::LineSplitter splitter;
  auto lines = splitter.feed(bytes.substr(0, cut));
  for (auto& line : splitter.feed(bytes.substr(cut))) lines.push_back(std::move(line));
  if (auto last = splitter.finish()) lines.push_back(std::move(*last));
  return lines;
}

void checkWords(const std::string& line) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto [name, arguments] = splitFirstWord(line);
  const auto words = splitWords(line);
  QS_FUZZ_CHECK(name.empty() == words.empty(), "a line has a command but no words, or the reverse");
  if (!words.empty()) QS_FUZZ_CHECK(words.front() == name, "the first word is not the command");
  for (const auto& word : words) {
    QS_FUZZ_CHECK(!word.empty() && word.find_first_of(kBlanks) == std::string::npos,
                  "a word is empty or holds a blank");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Input arrives in reads of any size; where one ends must not change the lines.
  const auto lines = linesOf(bytes, bytes.size());
  QS_FUZZ_CHECK(linesOf(bytes, bytes.size() / 2) == lines, "the lines depend on the reads");
  for (const auto& line : lines) {
    QS_FUZZ_CHECK(line.find('\n') == std::string::npos, "a line holds a line feed");
    checkWords(line);
    channel().dispatchLine(line);
  }
  return 0;
}
