// URLs from outside: opened links and web-page URLs of user activities (command lines,
// launch arguments), and file paths made into file URLs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ns_url.h"
#include "fuzz_check.h"

namespace {

using foundation::NSURL;

void checkParsed(const std::string& text) {
  const auto url = NSURL::URLWithString(text);
  if (!url) return;
  QS_FUZZ_CHECK(url->absoluteString() == text, "a parsed URL is not the text it came from");
  (void)url->path();
  (void)url->host();
  (void)url->isFileURL();
  (void)url->URLByAppendingPathComponent("ota/active/index.bundle")->path();
}

void checkFilePath(const std::string& text) {
  const auto documents = NSURL::fileURLWithPath("/container/Documents", true);
  QS_FUZZ_CHECK(
      documents->URLByAppendingPathComponent(text)->path().starts_with("/container/Documents"),
      "appending a component left the folder");

  const std::string path = text.starts_with('/') ? text : "/" + text;
  const auto url = NSURL::fileURLWithPath(path);
  QS_FUZZ_CHECK(url, "an absolute path made no file URL");
  // No path holds a NUL; what such text gives is left open.
  if (path.find('\0') != std::string::npos) return;
  std::string expected = path;
  if (expected.size() > 1 && expected.back() == '/') expected.pop_back();
  QS_FUZZ_CHECK(url->path() == expected, "a file URL does not give its path back");
  // Written out as text (the log, the JavaScript side), a file URL parses back to itself.
  const auto reparsed = NSURL::URLWithString(url->absoluteString());
  QS_FUZZ_CHECK(reparsed, "a file URL's text does not parse");
  QS_FUZZ_CHECK(reparsed->path() == url->path(), "a file URL's text parses to another path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkParsed(text);
  checkFilePath(text);
  return 0;
}
