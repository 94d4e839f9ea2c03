#include "foundation/file_call_error.h"

#include <errno.h>
#include <string.h>

namespace foundation {

void reportPOSIXError(NSError* error, int errnum, const std::string& path) {
  if (!error) return;
  char buffer[256];
  // The GNU strerror_r answers a pointer, which need not be buffer.
  const char* text = strerror_r(errnum, buffer, sizeof buffer);
  *error = NSError{NSPOSIXErrorDomain, errnum, std::string(text) + ": " + path};
}

bool checkFilePath(const std::string& path, NSError* error) {
  if (!path.empty() && path.find('\0') == std::string::npos) return true;
  reportPOSIXError(error, EINVAL, path);
  return false;
}

}  // namespace foundation
