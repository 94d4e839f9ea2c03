// What a fuzz target expects of the code beyond not crashing. A broken expectation
// aborts, so the fuzzer keeps the input as a crash and a replay of it fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#define QS_FUZZ_CHECK(condition, what)                                                        \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "%s:%d: fuzz expectation failed: %s\n", __FILE__, __LINE__, what); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)
