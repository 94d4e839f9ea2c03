#include "foundation/executable_path.h"

namespace foundation {

std::filesystem::path executablePath() {
  std::error_code failed;
  auto path = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::path() : path;
}

}  // namespace foundation
