// Reading a whole regular file into memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ns_object.h"

namespace foundation {

struct FileReadOptions {
  // A file larger than this many bytes is refused with EFBIG; no limit when absent.
  std::optional<std::size_t> sizeLimit;
  // When false, a symbolic link as the path's last component is refused with ELOOP
  // rather than followed; links in the folders above it are followed either way.
  bool followLastLink = true;
};

// Puts the whole content of the regular file at path into *content. False with error
// filled when it is missing, unreadable, not a regular file (a directory, a FIFO,
// a device: such an item may never end or block the reader), or refused by options.
bool readRegularFile(const std::string& path, std::string* content, NSError* error,
                     const FileReadOptions& options = {});

// A file's bytes in a buffer that is read into as it is, without zero-filling it first:
// for files of megabytes, such as bundles.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};
bool readRegularFile(const std::string& path, FileBytes* content, NSError* error,
                     const FileReadOptions& options = {});

}  // namespace foundation
