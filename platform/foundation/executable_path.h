// Where the running program's file is.
#pragma once

#include <filesystem>

namespace foundation {

// The running executable (the target of /proc/self/exe, read on first use); empty when it
// cannot be read.
const std::filesystem::path& executablePath();

}  // namespace foundation
