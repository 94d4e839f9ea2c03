// The bounds of what a property list read from outside may hold. Both keep the trees
// libplist builds, and the code that walks them recursively, far from the stack's limit
// and from exhausting memory.
#pragma once

#include <cstddef>

namespace foundation {

// Arrays and dictionaries nested inside one another, the outermost included.
inline constexpr std::size_t kMaxPropertyListDepth = 512;

// Objects of the tree built from a binary property list. That form can refer to one
// object from many places, and the parser copies it for each, so a small file could
// otherwise stand for a tree of exponential size.
inline constexpr std::size_t kMaxBinaryPropertyListObjects = 100000;

}  // namespace foundation
