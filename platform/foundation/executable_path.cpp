#include "foundation/executable_path.h"

namespace foundation {

const std::filesystem::path& executablePath() {
  // The file of a running program does not change, so the link is read once.
  static const std::filesystem::path path = [] {
    std::error_code failed;
    auto target = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : target;
  }();
  return path;
}

}  // namespace foundation
