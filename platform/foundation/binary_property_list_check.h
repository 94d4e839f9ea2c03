// A check of a binary property list's raw bytes, made before libplist parses them. Its
// parser recurses once per nesting level, copies an object once for every reference to
// it, and aborts on a dictionary key with a NUL inside (when reading the key back), so
// only bytes that pass may reach it.
#pragma once

#include <string_view>

namespace foundation {

// True when bytes ("bplist00...") hold a sound object table whose objects, reached
// from the top one, lie within the bytes, refer to no object that contains them,
// nest at most kMaxPropertyListDepth containers deep, expand to at most
// kMaxBinaryPropertyListObjects objects, and key every dictionary by a string without
// NUL.
bool isSafeBinaryPropertyList(std::string_view bytes);

}  // namespace foundation
