/*
 * Makes one temporary folder for the process on the first call through mkdtemp, and deletes it
 * with its contents when the static holder is destroyed at normal exit, so an abort leaves it
 * behind. Subfolders are emptied by removing and remaking them, files are written whole, and every
 * failure goes through fail, which aborts.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz_support {
namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz scratch folder: %s\n", what.c_str());
  std::abort();
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillstep-fuzz-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX inside the buffer, so pattern then holds the made
    // folder's path.
    if (!::mkdtemp(pattern.data())) fail("cannot make a folder from " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& scratchFolder() {
  static const ScratchFolder folder;
  return folder.path();
}

std::filesystem::path emptyScratchSubfolder(std::string_view name) {
  const auto folder = scratchFolder() / name;
  std::error_code failed;
  std::filesystem::remove_all(folder, failed);
  // Only made after a successful removal, so failed carries whichever of the two steps went wrong.
  if (!failed) std::filesystem::create_directory(folder, failed);
  if (failed) fail("cannot empty " + folder.string() + ": " + failed.message());
  return folder;
}

void writeScratchFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so a write that fails late still shows in the stream's
  // state.
  out.close();
  if (!out) fail("cannot write " + path.string());
}

}  // namespace fuzz_support
