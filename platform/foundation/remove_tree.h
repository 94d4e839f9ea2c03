// Removing a file or a whole folder tree without ever following a symbolic link.
#pragma once

#include <string>
#include <vector>

namespace foundation {

// Removes the item at path and, for a folder, everything in it. A symbolic link, at
// the top or anywhere inside, is removed as a link: what it points at stays. Stops at
// the first failure and answers its errno (ENOENT when nothing is at path); 0 when
// all is gone.
int removeTree(const std::string& path);

// Removes, as removeTree does, the item reached from folder through names, one folder
// name after another with the item's own name last. No name is ever followed as a
// symbolic link: a link in place of a folder on the way fails the call (ENOTDIR or
// ELOOP) and nothing is removed. EINVAL for no names, or a name that is empty, ".",
// "..", or holds a '/'.
int removeTreeBelow(const std::string& folder, const std::vector<std::string>& names);

}  // namespace foundation
