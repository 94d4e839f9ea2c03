// How the file calls report failures through their NSError out-parameter.
#pragma once

#include <string>

#include "foundation/ns_object.h"

namespace foundation {

inline constexpr const char* NSPOSIXErrorDomain = "NSPOSIXErrorDomain";
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";
// The Cocoa code for a file whose bytes are not text in the asked encoding.
inline constexpr std::int64_t NSFileReadInapplicableStringEncodingError = 261;
// The Cocoa codes for bytes that are no property list, and a value that is none.
inline constexpr std::int64_t NSPropertyListReadCorruptError = 3840;
inline constexpr std::int64_t NSPropertyListWriteInvalidError = 3851;

// Fills *error, when one is given, with errnum and its text for the item at path.
void reportPOSIXError(NSError* error, int errnum, const std::string& path);

// False with EINVAL reported for a path the system cannot take as it stands: an
// empty one, or one with a NUL inside, which a system call would silently cut short
// and so apply to another item.
bool checkFilePath(const std::string& path, NSError* error);

}  // namespace foundation
