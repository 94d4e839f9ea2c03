// A child process for the user-defaults crash test: stores a counter, says "written"
// on standard output, and keeps storing higher values until it is killed, so that the
// kill lands at some arbitrary moment of a later write.
//
//   user_defaults_writer <store file> <key> <first value>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/ns_user_defaults.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  foundation::NSUserDefaults defaults(argv[1]);
  const std::string key = argv[2];
  const std::int64_t first = std::strtoll(argv[3], nullptr, 10);
  defaults.setIntegerForKey(first, key);
  const char line[] = "written\n";
  if (::write(STDOUT_FILENO, line, sizeof line - 1) != sizeof line - 1) return 3;
  // Bounded, so that a parent that never kills it does not leave it running forever.
  for (std::int64_t step = 1; step <= 100000; ++step) defaults.setIntegerForKey(first + step, key);
  return 0;
}
