// An application package: a folder holding the program, its Info.plist and its
// resources, as an iOS .app folder does.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace foundation {

class NSBundle final : public NSObject {
 public:
  explicit NSBundle(std::filesystem::path bundlePath);

  // The folder holding the running executable. One instance for the process.
  static std::shared_ptr<NSBundle> mainBundle();

  const std::filesystem::path& bundlePath() const { return bundlePath_; }

  // Info.plist in the bundle folder, XML or binary; null when it is missing, cannot be
  // parsed or holds no dictionary. Read on first use and kept.
  std::shared_ptr<const NSDictionary> infoDictionary() const;

  // The information dictionary's value under key, or null.
  id objectForInfoDictionaryKey(const std::string& key) const;

  // The file URL of <bundle>/<name>.<extension> (<bundle>/<name> for an empty
  // extension) when that is an existing regular file, else null. A name that is empty
  // or holds a '/', or an extension with a '/', would reach outside the bundle folder
  // and gives null.
  NSURLRef URLForResourceWithExtension(const std::string& name, const std::string& extension) const;

  std::string description() const override { return bundlePath_.string(); }

 private:
  std::filesystem::path bundlePath_;
  mutable std::once_flag infoRead_;
  mutable std::shared_ptr<const NSDictionary> info_;
};

}  // namespace foundation
