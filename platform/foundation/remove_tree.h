// Removing a file or a whole folder tree without ever following a symbolic link.
#pragma once

#include <string>

namespace foundation {

// Removes the item at path and, for a folder, everything in it. A symbolic link, at
// the top or anywhere inside, is removed as a link: what it points at stays. Stops at
// the first failure and answers its errno (ENOENT when nothing is at path); 0 when
// all is gone.
int removeTree(const std::string& path);

}  // namespace foundation
