// Reading a whole regular file into memory.
#pragma once

#include <string>

#include "foundation/ns_object.h"

namespace foundation {

// Puts the whole content of the regular file at path into *content. False with error
// filled when it is missing, unreadable, or not a regular file (a directory, a FIFO,
// a device: such an item may never end or block the reader).
bool readRegularFile(const std::string& path, std::string* content, NSError* error);

}  // namespace foundation
