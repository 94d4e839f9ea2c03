// Files that fuzz targets write: they live in a folder of the process's own under the
// temporary folder ($TMPDIR, else /tmp), removed when the process ends normally.
#pragma once

#include <filesystem>
#include <string_view>

namespace fuzz_support {

// The process's folder, made on first use.
const std::filesystem::path& scratchFolder();

// An empty folder of that name inside the scratch folder (whatever it held is removed).
std::filesystem::path emptyScratchSubfolder(std::string_view name);

// Replaces the file at path with bytes; aborts when it cannot, since the input would
// otherwise not be tested.
void writeScratchFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fuzz_support
