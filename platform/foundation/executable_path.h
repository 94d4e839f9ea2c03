// Where the running program's file is.
#pragma once

#include <filesystem>

namespace foundation {

// The running executable (the target of /proc/self/exe); empty when it cannot be read.
std::filesystem::path executablePath();

}  // namespace foundation
