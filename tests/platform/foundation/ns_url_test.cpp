/*
 * Checks NSURL's two entry points, fileURLWithPath and URLWithString, against tables of input and
 * expected parts. Raw paths go in, come out percent-encoded in absoluteString, and path() decodes
 * them again; each produced string is parsed back to confirm the round trip. Appending components
 * is checked on file and web URLs, and a list of malformed strings must each yield null.
 */
#include "foundation/ns_url.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace foundation {
namespace {

// One input path, whether it names a folder, and the URL text and decoded path expected from it.
struct FileURLCase {
  std::string path;
  bool isDirectory;
  std::string absoluteString;
  std::string decodedPath;
};

TEST(NSURLTest, FileURLWithPathEncodesAndPathDecodes) {
  // Space, '%', '#' and '?' must be escaped so the path is not read as an escape, query or
  // fragment; a folder gains a trailing '/' in the URL text that path() drops again, except for
  // the root, which stays "/".
  const FileURLCase cases[] = {
      {"/tmp/ota/index.bundle", false, "file:///tmp/ota/index.bundle", "/tmp/ota/index.bundle"},
      {"/tmp/a b", false, "file:///tmp/a%20b", "/tmp/a b"},
      {"/tmp/100%", false, "file:///tmp/100%25", "/tmp/100%"},
      {"/tmp/x#y?z", false, "file:///tmp/x%23y%3Fz", "/tmp/x#y?z"},
      {"/tmp/caf\xC3\xA9", false, "file:///tmp/caf%C3%A9", "/tmp/caf\xC3\xA9"},
      {"/tmp/%41", false, "file:///tmp/%2541", "/tmp/%41"},  // a '%' is data, not an escape
      {"/tmp/dir", true, "file:///tmp/dir/", "/tmp/dir"},
      {"/tmp/dir/", true, "file:///tmp/dir/", "/tmp/dir"},
      {"/", true, "file:///", "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto url = NSURL::fileURLWithPath(c.path, c.isDirectory);
    // Stops this case before a null URL is dereferenced.
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), c.absoluteString);
    EXPECT_EQ(url->path(), c.decodedPath);
    EXPECT_TRUE(url->isFileURL());
    // A file URL made from a path has an empty host, the gap between "//" and the path's first
    // '/'.
    EXPECT_EQ(url->host(), "");
    // The text it produces parses back to the same path.
    auto parsed = NSURL::URLWithString(url->absoluteString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->path(), c.decodedPath);
  }
}

TEST(NSURLTest, FileURLWithRelativePathStartsAtTheCurrentFolder) {
  auto url = NSURL::fileURLWithPath("some file");
  ASSERT_TRUE(url);
  // The expected path is built with std::filesystem, so the check holds from whatever folder the
  // test runs in.
  EXPECT_EQ(url->path(), (std::filesystem::current_path() / "some file").string());
  // An empty path yields no URL at all.
  EXPECT_EQ(NSURL::fileURLWithPath(""), nullptr);
}

TEST(NSURLTest, AppendingARelativePathAddsEncodedComponents) {
  auto documents = NSURL::fileURLWithPath("/data/My Documents", true);
  // Slashes in the appended text stay separators, while the base's space is still written as %20.
  auto bundle = documents->URLByAppendingPathComponent("ota/active/index.bundle");
  EXPECT_EQ(bundle->absoluteString(), "file:///data/My%20Documents/ota/active/index.bundle");
  EXPECT_EQ(bundle->path(), "/data/My Documents/ota/active/index.bundle");

  // Without a trailing '/' on the base, one separator is added.
  auto file = NSURL::fileURLWithPath("/data")->URLByAppendingPathComponent("a b#c");
  // '#' in a component is data, so it becomes %23 rather than starting a fragment.
  EXPECT_EQ(file->absoluteString(), "file:///data/a%20b%23c");
  EXPECT_EQ(file->path(), "/data/a b#c");

  // A web URL keeps its query and fragment after the new path.
  auto web = NSURL::URLWithString("https://example.com/a?q=1#top");
  // The new component goes after "/a" with one '/' between, and before "?q=1#top".
  EXPECT_EQ(web->URLByAppendingPathComponent("b c")->absoluteString(),
            "https://example.com/a/b%20c?q=1#top");
  // A URL with no path still gets the separator: "x" becomes "/x".
  EXPECT_EQ(NSURL::URLWithString("https://example.com")
                ->URLByAppendingPathComponent("x")
                ->absoluteString(),
            "https://example.com/x");
}

// One absolute URL and the scheme, host and decoded path it should parse to.
struct ParseCase {
  std::string text;
  std::string scheme;
  std::string host;
  std::string path;
};

TEST(NSURLTest, URLWithStringParsesAbsoluteURLs) {
  // absoluteString must return the input unchanged while scheme() is lowercased and host() keeps
  // its case; user info, port and IPv6 brackets are left out of host, and a URL without "//" has
  // no host and the rest as its path.
  const ParseCase cases[] = {
      {"https://example.com/a/b?q=1#f", "https", "example.com", "/a/b"},
      {"https://example.com", "https", "example.com", ""},
      {"https://example.com/", "https", "example.com", "/"},
      {"quillstep://open/item%20one", "quillstep", "open", "/item one"},
      {"quillstep://open?x=1", "quillstep", "open", ""},
      {"HTTPS://Example.com/A", "https", "Example.com", "/A"},
      {"http://user@host:8080/p", "http", "host", "/p"},
      {"http://[::1]:8080/x", "http", "::1", "/x"},
      {"file:///tmp/a%20b", "file", "", "/tmp/a b"},
      {"mailto:someone@example.com", "mailto", "", "someone@example.com"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto url = NSURL::URLWithString(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), c.text);
    EXPECT_EQ(url->scheme(), c.scheme);
    EXPECT_EQ(url->host(), c.host);
    // path() is "" when nothing follows the host and "/" for a lone slash, so those two URLs stay
    // distinct.
    EXPECT_EQ(url->path(), c.path);
  }
}

TEST(NSURLTest, URLWithStringRejectsTextThatIsNoAbsoluteURL) {
  // Each text breaks one rule: a scheme must exist and start with a letter, no spaces or control
  // bytes anywhere, each '%' needs two hex digits, and bytes above ASCII must already be escaped;
  // the last is built with an explicit length of 21 so its NUL stays in the string.
  const std::string cases[] = {
      "",
      " ",
      "example.com/path",          // no scheme
      "/tmp/file",                 // a path, not a URL
      "1http://example.com",       // a scheme starts with a letter
      "http://exa mple.com",       // space
      " http://example.com",       // leading space
      "http://example.com/%zz",    // bad escape
      "http://example.com/%4",     // cut-off escape
      "http://example.com/a\x01",  // control character
      "http://example.com/\n",
      "http://example.com/caf\xC3\xA9",  // non-ASCII must be escaped
      std::string("http://example.com/\0x", 21),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    // Rejection is a null result, not an exception.
    EXPECT_EQ(NSURL::URLWithString(text), nullptr);
  }
}

}  // namespace
}  // namespace foundation
