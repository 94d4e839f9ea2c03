// Checks that stay on in every build. assert() is compiled out wherever NDEBUG is defined,
// which is every build type here; an invariant that matters uses QS_CHECK instead.
#pragma once

namespace dispatch {

// Writes "<file>:<line>: check failed: <condition>: <message>" on standard error and aborts.
[[noreturn]] void failCheck(const char* file, int line, const char* condition,
                            const char* message) noexcept;

}  // namespace dispatch

// Ends the process when condition is false, naming the place and message.
#define QS_CHECK(condition, message)  \
  ((condition) ? static_cast<void>(0) \
               : ::dispatch::failCheck(__FILE__, __LINE__, #condition, message))
