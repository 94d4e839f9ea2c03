// URLs: file URLs for the app's files, and parsed URLs for opened links.
#pragma once

#include <memory>
#include <string>

#include "ns_object.h"

namespace foundation {

class NSURL final : public NSObject {
 public:
  // A file URL for an absolute path; a directory URL ends its path with '/'.
  static std::shared_ptr<const NSURL> fileURLWithPath(const std::string& path,
                                                      bool isDirectory = false);
  // An absolute URL parsed from text, or null when the text is not one.
  static std::shared_ptr<const NSURL> URLWithString(const std::string& text);

  const std::string& absoluteString() const { return absoluteString_; }
  const std::string& scheme() const { return scheme_; }
  // The host part, empty when the URL has none.
  const std::string& host() const { return host_; }
  // The path with percent escapes decoded, without a trailing '/' (except the root).
  std::string path() const;
  bool isFileURL() const { return scheme_ == "file"; }
  // A new URL with a relative path of '/'-separated components added to this one's path.
  std::shared_ptr<const NSURL> URLByAppendingPathComponent(const std::string& component) const;
  std::string description() const override { return absoluteString_; }

 private:
  // absoluteString is beforePath + rawPath + afterPath.
  NSURL(std::string scheme, std::string host, std::string beforePath, std::string rawPath,
        std::string afterPath);

  std::string absoluteString_;
  std::string scheme_;
  std::string host_;
  std::string beforePath_;  // scheme and authority, as written
  std::string rawPath_;     // as written in the URL, percent escapes kept
  std::string afterPath_;   // query and fragment with their '?' and '#', as written
};

using NSURLRef = std::shared_ptr<const NSURL>;

}  // namespace foundation
