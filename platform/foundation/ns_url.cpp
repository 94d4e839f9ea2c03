#include "foundation/ns_url.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

namespace foundation {
namespace {

// Percent-encodes every byte of one path segment that is not unreserved; '/' inside a
// segment cannot occur, since callers split on it.
std::string encodeSegment(std::string_view segment) {
  // uriparser writes at most three bytes per input byte, plus its terminator.
  std::vector<char> out(segment.size() * 3 + 1);
  const char* end = uriEscapeExA(segment.data(), segment.data() + segment.size(), out.data(),
                                 URI_FALSE, URI_FALSE);
  return std::string(static_cast<const char*>(out.data()), end);
}

// Encodes a '/'-separated path segment by segment, keeping the separators.
std::string encodePath(std::string_view path) {
  std::string encoded;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    encoded += encodeSegment(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    encoded += '/';
    start = slash + 1;
  }
  return encoded;
}

std::string decode(std::string text) {
  // The copy is NUL-terminated for uriparser; a decoded %00 stays part of the result.
  const char* end = uriUnescapeInPlaceExA(text.data(), URI_FALSE, URI_BR_DONT_TOUCH);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

std::string rangeText(const UriTextRangeA& range) {
  return range.first ? std::string(range.first, range.afterLast) : std::string();
}

}  // namespace

NSURL::NSURL(std::string scheme, std::string host, std::string beforePath, std::string rawPath,
             std::string afterPath)
    : absoluteString_(beforePath + rawPath + afterPath),
      scheme_(std::move(scheme)),
      host_(std::move(host)),
      beforePath_(std::move(beforePath)),
      rawPath_(std::move(rawPath)),
      afterPath_(std::move(afterPath)) {}

std::shared_ptr<const NSURL> NSURL::fileURLWithPath(const std::string& path, bool isDirectory) {
  if (path.empty()) return nullptr;
  std::string absolutePath = path;
  if (path.front() != '/') {
    // Like the platform, a relative path is taken from the current directory.
    std::error_code failed;
    auto resolved = std::filesystem::absolute(path, failed);
    if (failed) return nullptr;
    absolutePath = resolved.string();
  }
  std::string rawPath = encodePath(absolutePath);
  if (isDirectory && rawPath.back() != '/') rawPath += '/';
  return std::shared_ptr<const NSURL>(new NSURL("file", "", "file://", std::move(rawPath), ""));
}

std::shared_ptr<const NSURL> NSURL::URLWithString(const std::string& text) {
  // uriparser reads up to the terminator, so text with a NUL inside is no URL.
  if (text.find('\0') != std::string::npos) return nullptr;
  UriUriA uri;
  const char* errorPosition = nullptr;
  if (uriParseSingleUriA(&uri, text.c_str(), &errorPosition) != URI_SUCCESS) return nullptr;
  struct Release {
    UriUriA* uri;
    ~Release() { uriFreeUriMembersA(uri); }
  } release{&uri};
  if (!uri.scheme.first) return nullptr;  // a relative reference is not an absolute URL

  const char* begin = text.c_str();
  const char* end = begin + text.size();
  // uriparser may point empty parts at storage of its own; only pointers into the text
  // mark a position in it.
  auto inText = [&](const char* p) { return p && p >= begin && p <= end; };
  // The path ends where the query or the fragment starts (at their '?' or '#').
  const char* pathEnd = inText(uri.query.first)      ? uri.query.first - 1
                        : inText(uri.fragment.first) ? uri.fragment.first - 1
                                                     : end;
  // It starts right after "scheme:", or after "scheme://authority", whose end is the
  // first '/', '?' or '#' (none of them can occur inside an authority).
  const char* pathBegin = uri.scheme.afterLast + 1;
  if (std::string_view(pathBegin, end - pathBegin).starts_with("//")) {
    pathBegin = std::find(pathBegin + 2, pathEnd, '/');
  }

  std::string scheme = rangeText(uri.scheme);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::shared_ptr<const NSURL>(
      new NSURL(std::move(scheme), decode(rangeText(uri.hostText)), std::string(begin, pathBegin),
                std::string(pathBegin, pathEnd), std::string(pathEnd, end)));
}

std::string NSURL::path() const {
  std::string decoded = decode(rawPath_);
  if (decoded.size() > 1 && decoded.back() == '/') decoded.pop_back();
  return decoded;
}

std::shared_ptr<const NSURL> NSURL::URLByAppendingPathComponent(
    const std::string& component) const {
  std::string rawPath = rawPath_;
  const bool hasAuthority = beforePath_.size() > scheme_.size() + 1;
  if (!component.empty() && (!rawPath.empty() || hasAuthority) &&
      (rawPath.empty() || rawPath.back() != '/')) {
    rawPath += '/';
  }
  rawPath += encodePath(component);
  return std::shared_ptr<const NSURL>(
      new NSURL(scheme_, host_, beforePath_, std::move(rawPath), afterPath_));
}

}  // namespace foundation
