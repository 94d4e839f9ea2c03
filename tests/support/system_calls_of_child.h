// The system calls a piece of code makes, seen from outside: the code runs in a child
// process that the caller traces with ptrace.
#pragma once

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillstep::testing {

struct SystemCall {
  long number;       // SYS_...
  std::string path;  // the path the call names first, for the calls that name one
};

namespace detail {

// The markers around the traced part: writes no program makes, to no descriptor.
inline constexpr unsigned long kStartMarker = 0x51c0de;
inline constexpr unsigned long kEndMarker = 0x51c0df;
inline void marker(unsigned long length) { ::syscall(SYS_write, -1L, nullptr, length); }

// Which argument of the call is the path it names first; -1 for calls that name none.
inline int pathArgument(long number) {
  switch (number) {
#ifdef SYS_open
    case SYS_open:
    case SYS_stat:
    case SYS_lstat:
    case SYS_readlink:
    case SYS_mkdir:
    case SYS_rename:
    case SYS_unlink:
    case SYS_access:
      return 0;
#endif
    case SYS_openat:
    case SYS_newfstatat:
    case SYS_statx:
    case SYS_readlinkat:
    case SYS_mkdirat:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlinkat:
    case SYS_faccessat:
      return 1;
    default:
      return -1;
  }
}

// The NUL-terminated text at address in the stopped child, up to 4096 bytes.
inline std::string textOfChild(pid_t child, unsigned long address) {
  std::string text;
  while (text.size() < 4096) {
    errno = 0;
    const long word = ::ptrace(PTRACE_PEEKDATA, child, address + text.size(), nullptr);
    if (errno != 0) break;
    char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    for (const char byte : bytes) {
      if (byte == '\0') return text;
      text.push_back(byte);
    }
  }
  return text;
}

}  // namespace detail

// Forks a child that runs prepare, then body, and ends: exits 0 when body answers true.
// Answers the calls that body's thread made, in order (threads it starts are not
// traced); nothing when the child could not be traced, failed, or body answered false.
inline std::optional<std::vector<SystemCall>> systemCallsOf(const std::function<void()>& prepare,
                                                            const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    prepare();
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(90);
    ::raise(SIGSTOP);
    detail::marker(detail::kStartMarker);
    const bool done = body();
    detail::marker(detail::kEndMarker);
    ::_exit(done ? 0 : 1);
  }
  int status = 0;
  auto fail = [&] {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return std::nullopt;
  };
  if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return fail();
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  std::vector<SystemCall> calls;
  bool started = false;
  int pendingSignal = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, pendingSignal) != 0) return fail();
    pendingSignal = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return fail();
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pendingSignal = WSTOPSIG(status);  // the child's own signal: deliver it
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) return fail();
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
    const auto number = static_cast<long>(info.entry.nr);
    if (number == SYS_write && info.entry.args[0] == static_cast<unsigned long>(-1L)) {
      if (info.entry.args[2] == detail::kStartMarker) {
        started = true;
        continue;
      }
      if (info.entry.args[2] == detail::kEndMarker) break;
    }
    if (!started) continue;
    const int argument = detail::pathArgument(number);
    calls.push_back(
        {number, argument < 0 ? "" : detail::textOfChild(child, info.entry.args[argument])});
  }
  ::ptrace(PTRACE_DETACH, child, nullptr, 0);
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return calls;
}

}  // namespace quillstep::testing
