#include "foundation/ns_log.h"

#include <errno.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/one_line_text.h"

namespace foundation {
namespace {

// The name of the program, as the platform log shows it. Needs no file, so it can be
// logged even when the process has run out of descriptors.
const char* processName() { return program_invocation_short_name; }

// "YYYY-MM-DD HH:MM:SS.mmm" in local time.
std::string timestamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char buffer[64];
  const std::size_t length = strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(buffer + length, sizeof buffer - length, ".%03ld", now.tv_nsec / 1000000L);
  return buffer;
}

// Writes the whole line; the first write() carries all of it, so lines from several
// threads do not interleave. Only a short write (a full pipe) continues it.
void writeLine(const std::string& line) {
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the log has nowhere to report its own failure
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

std::string NSLogFormat(std::string_view format, const std::vector<NSLogArgument>& args) {
  std::string message;
  message.reserve(format.size());
  std::size_t next = 0;  // each placeholder takes the next argument, in order
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char kind = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c != '%' || (kind != '@' && kind != 'd' && kind != '%')) {
      message += c;  // also a lone '%' or an unknown conversion: kept as written
      continue;
    }
    ++i;
    if (kind == '%') {
      message += '%';
      continue;
    }
    const NSLogArgument* arg = next < args.size() ? &args[next++] : nullptr;
    if (kind == '@' && arg && std::holds_alternative<std::string>(*arg)) {
      message += cutToByteLimit(std::get<std::string>(*arg));
    } else if (kind == 'd' && arg && std::holds_alternative<std::int64_t>(*arg)) {
      message += std::to_string(std::get<std::int64_t>(*arg));
    } else {
      message += '%';
      message += kind;
    }
  }
  return message;
}

void NSLogv(std::string_view format, const std::vector<NSLogArgument>& args) {
  static const std::string name = processName();
  std::string line = timestamp() + " " + name + "[" + std::to_string(getpid()) + ":" +
                     std::to_string(gettid()) + "] " + escapeForOneLine(NSLogFormat(format, args)) +
                     "\n";
  writeLine(line);
}

}  // namespace foundation
