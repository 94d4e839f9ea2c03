/*
 * Reports a failed QS_CHECK on standard error, flushed so the message survives the abort.
 */
#include "dispatch/check.h"

#include <cstdio>
#include <cstdlib>

namespace dispatch {

void failCheck(const char* file, int line, const char* condition, const char* message) noexcept {
  std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace dispatch
