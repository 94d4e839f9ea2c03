#include "runtime/bundle_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace runtime {

std::variant<std::string, BundleReadFailure> readBundleSource(const foundation::NSURL& location) {
  if (!location.isFileURL()) return BundleReadFailure{"not a file URL"};
  const std::filesystem::path path = location.path();
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) return BundleReadFailure{"it is a directory"};
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return BundleReadFailure{std::strerror(errno)};
  std::string source;
  if (const auto size = file.tellg(); size >= 0) {
    source.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(source.data(), size);
    source.resize(static_cast<std::size_t>(file.gcount()));
  } else {
    file.clear();
    file.seekg(0);
    source.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (file.bad()) return BundleReadFailure{"read error"};
  return source;
}

}  // namespace runtime
