// Reading a bundle: whole regular files only, and never a wait on what lies in their place.
#include "runtime/bundle_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "runtime_test_support.h"

namespace {

using foundation::NSURL;

// Reads location on another thread, so that a reader stuck on a FIFO fails the test
// instead of hanging it; the FIFO is then opened for writing, which lets the reader go.
std::variant<foundation::FileBytes, runtime::BundleReadFailure> readWithoutHanging(
    const foundation::NSURLRef& location, const std::string& fifo) {
  auto read = std::async(std::launch::async, [&] { return runtime::readBundleSource(*location); });
  if (read.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
    ADD_FAILURE() << "reading " << location->absoluteString() << " blocked";
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return read.get();
}

TEST(BundleSourceTest, ReadsWholeRegularFilesAndRefusesAnythingElseWithoutBlocking) {
  runtime_test::TemporaryFolder folder;
  const std::string source("var a = 1;\n\0var b = 2;\n", 23);
  const auto bundle = folder.writeBundle("main.jsbundle", source);
  const std::string directory = folder.path() + "/directory.jsbundle";
  const std::string fifo = folder.path() + "/fifo.jsbundle";
  const std::string link = folder.path() + "/link.jsbundle";
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);

  const struct {
    const char* name;
    foundation::NSURLRef location;
    const char* failure;  // a part of the reason; none when the read succeeds
  } cases[] = {
      {"regular file", bundle, nullptr},
      {"directory", NSURL::fileURLWithPath(directory), "directory"},
      {"FIFO", NSURL::fileURLWithPath(fifo), ""},
      {"link to a FIFO", NSURL::fileURLWithPath(link), ""},
      {"missing", NSURL::fileURLWithPath(folder.path() + "/missing.jsbundle"), "No such file"},
      {"not a file URL", NSURL::URLWithString("http://localhost:8081/index.bundle"),
       "not a file URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = readWithoutHanging(c.location, fifo);
    if (!c.failure) {
      ASSERT_TRUE(std::holds_alternative<foundation::FileBytes>(read));
      EXPECT_EQ(std::get<foundation::FileBytes>(read).view(), source);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<runtime::BundleReadFailure>(read));
    const auto& reason = std::get<runtime::BundleReadFailure>(read).reason;
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason.find(c.failure), std::string::npos) << reason;
  }
}

}  // namespace
