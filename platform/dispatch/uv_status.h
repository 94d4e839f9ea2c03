// Turns a failed libuv call into an exception for the few calls that cannot go on without it.
#pragma once

#include <system_error>

namespace dispatch {

// libuv reports failures as negated errno values.
inline void throwIfFailed(int status, const char* what) {
  if (status < 0) throw std::system_error(-status, std::generic_category(), what);
}

}  // namespace dispatch
