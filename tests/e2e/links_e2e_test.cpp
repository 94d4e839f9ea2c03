// Opened URLs, user activities and the native modules, as the running app's
// bundle sees them.
#include <gtest/gtest.h>
#include <signal.h>

#include <iterator>
#include <sstream>

#include "e2e_app.h"

namespace quillstep::testing {
namespace {

constexpr auto kTimeout = 30s;

class LinksE2E : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& args = {}) {
    process = app.start(args);
    ASSERT_TRUE(process->waitForLine("=== main rendered ===", kTimeout)) << process->output();
  }
  void TearDown() override {
    if (!process) return;
    process->send("terminate");
    EXPECT_EQ(process->wait(kTimeout).status, 0) << process->output();
  }
  // Sends a command and waits for a line that comes of it.
  std::optional<std::string> sendAndWait(const std::string& command, const std::string& pattern) {
    const auto from = process->lineCount();
    process->send(command);
    return process->waitForLine(pattern, kTimeout, from);
  }

  E2EApp app;
  std::unique_ptr<AppProcess> process;
};

TEST_F(LinksE2E, AnOpenedURLReachesTheBundlesListener) {
  start();
  const auto from = process->lineCount();
  process->send("open-url quillstep:///hello");
  EXPECT_TRUE(process->waitForLine("^open-url handled: yes$", kTimeout, from));
  EXPECT_TRUE(process->waitForLine("\\[JS\\] url received quillstep:///hello$", kTimeout, from));
  EXPECT_TRUE(process->waitForLine("Text \"Opened quillstep:///hello\"", kTimeout, from))
      << process->output();
}

// The sign-in subscriber takes the URLs of its own callback scheme, so the runtime's
// link handling never gets them and Linking's "url" listeners never hear of them. The
// linking module's URL event still fires for them.
TEST_F(LinksE2E, TheSignInSchemeReachesOnlyTheLinkingModulesEvent) {
  app.putStoredBundle(R"(
Linking.addEventListener('url', function (event) { console.log('listener', event.url); });
NativeModules.addListener('Linking', 'onURLReceived', function (body) {
  console.log('module event', body.url);
});
AppRegistry.registerComponent('main', function () { return h('Text', null, 'listening'); });
)",
                      "1.4.0\n");
  start();
  ASSERT_TRUE(
      sendAndWait("open-url quillstep-signin:/oauth2callback?code=1", "^open-url handled: yes$"));
  EXPECT_TRUE(process->waitForLine(
      "\\[JS\\] module event quillstep-signin:/oauth2callback\\?code=1$", kTimeout))
      << process->output();
  // Both hear a URL of the app's own scheme; by then they would have heard the other.
  ASSERT_TRUE(sendAndWait("open-url quillstep:///after", "\\[JS\\] listener quillstep:///after$"));
  EXPECT_TRUE(process->waitForLine("\\[JS\\] module event quillstep:///after$", kTimeout));
  EXPECT_EQ(process->output().find("listener quillstep-signin"), std::string::npos)
      << process->output();
}

TEST_F(LinksE2E, AURLThatDoesNotParseGetsAnErrorAndTheAppGoesOn) {
  start();
  EXPECT_TRUE(sendAndWait("open-url no-scheme-here", "^error: not a valid URL: no-scheme-here"));
  EXPECT_TRUE(sendAndWait("open-url quillstep:///still-running", "url received"));
}

TEST_F(LinksE2E, AWebActivityIsReportedAndItsHandlerCompletes) {
  start();
  const auto from = process->lineCount();
  process->send("continue-activity NSUserActivityTypeBrowsingWeb https://quillstep.app/p/1");
  EXPECT_TRUE(process->waitForLine("^continue-activity handled: yes$", kTimeout, from));
  EXPECT_TRUE(
      process->waitForLine("\\[JS\\] url received https://quillstep.app/p/1$", kTimeout, from));
  EXPECT_TRUE(process->waitForLine("restoration handler called with 0 objects$", kTimeout, from));
}

TEST_F(LinksE2E, ALaunchURLIsInTheLaunchOptionsAndThenDelivered) {
  start({"--open-url", "quillstep:///start"});
  EXPECT_TRUE(process->waitForLine("Text \"Opened quillstep:///start\"", kTimeout));
  // Delivered right after the launch, before the bundle listens: the bundle has it
  // from the launch options, not from its "url" listener.
  EXPECT_TRUE(process->waitForLine("^open-url handled: yes$", kTimeout)) << process->output();
  ASSERT_TRUE(sendAndWait("open-url quillstep:///next", "url received quillstep:///next$"));
  EXPECT_EQ(process->output().find("url received quillstep:///start"), std::string::npos)
      << process->output();
}

TEST_F(LinksE2E, TheBundleSeesTheFortyOneNativeModules) {
  start();
  auto line = process->waitForLine("\\[JS\\] native modules: ", kTimeout);
  ASSERT_TRUE(line);
  const auto names = line->substr(line->find("native modules: ") + 16);
  std::istringstream words(names);
  std::vector<std::string> list{std::istream_iterator<std::string>(words), {}};
  ASSERT_EQ(list.size(), 41u) << names;
  EXPECT_EQ(list.front(), "NativeFetch");
  EXPECT_EQ(list.back(), "WebBrowser");
  EXPECT_TRUE(process->waitForLine("Text \"41 native modules\"", kTimeout));
}

}  // namespace
}  // namespace quillstep::testing
