/*
 * The main bundle is the executable's folder, made once per process. Info.plist is parsed once
 * under a once_flag and kept, even when null. Resource lookups join the name and extension onto
 * the bundle folder only after refusing a '/' or NUL in either.
 */
#include "foundation/ns_bundle.h"

#include <sys/stat.h>

#include "foundation/executable_path.h"
#include "foundation/property_list.h"

namespace foundation {
namespace {

bool isPlainFileName(const std::string& text) {
  return text.find('/') == std::string::npos && text.find('\0') == std::string::npos;
}

}  // namespace

NSBundle::NSBundle(std::filesystem::path bundlePath) : bundlePath_(std::move(bundlePath)) {}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  static const std::shared_ptr<NSBundle> main = [] {
    auto folder = executablePath().parent_path();
    // An unreadable executable path leaves an empty folder, so the working folder is used; if that
    // fails too, the bundle path stays empty.
    if (folder.empty()) {
      std::error_code failed;
      folder = std::filesystem::current_path(failed);
    }
    return std::make_shared<NSBundle>(folder);
  }();
  return main;
}

std::shared_ptr<const NSDictionary> NSBundle::infoDictionary() const {
  std::call_once(infoRead_, [this] {
    info_ = as<NSDictionary>(readPropertyListFile(bundlePath_ / "Info.plist", nullptr));
  });
  return info_;
}

id NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
  auto info = infoDictionary();
  return info ? info->objectForKey(key) : nullptr;
}

NSURLRef NSBundle::URLForResourceWithExtension(const std::string& name,
                                               const std::string& extension) const {
  if (name.empty() || !isPlainFileName(name) || !isPlainFileName(extension)) return nullptr;
  const auto file = bundlePath_ / (extension.empty() ? name : name + "." + extension);
  struct stat info {};
  // stat follows links, so a link to a regular file counts as a resource.
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  return NSURL::fileURLWithPath(file.string());
}

}  // namespace foundation
