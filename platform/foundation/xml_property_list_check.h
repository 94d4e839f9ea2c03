// A check of an XML property list's raw bytes, made before libplist parses them. Its
// parser builds the tree as it reads and frees it recursively, also when it gives up on
// broken input, so nesting must be bounded before it ever starts.
#pragma once

#include <string_view>

namespace foundation {

// True when bytes hold no NUL, every tag is well formed, every end tag closes the
// element open at that point, and elements nest no deeper than a property list of
// kMaxPropertyListDepth containers can (with its <plist> root and a leaf inside).
// Comments, CDATA sections, processing instructions and declarations are skipped; a
// '<' that could start an element inside a declaration or a tag is refused, so that
// none can hide from this count.
bool isSafeXMLPropertyList(std::string_view bytes);

}  // namespace foundation
