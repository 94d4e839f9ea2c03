/*
 * Reads a descriptor it owns and closes on destruction in 64 KiB chunks, splitting the bytes into
 * lines through splitter_ and appending complete lines to the caller's vector. read retries on
 * EINTR and reports kWouldBlock when a non-blocking descriptor has nothing ready. End of file or
 * any other error ends the reader, flushing a trailing unterminated line exactly once.
 */
#include "dispatch/fd_line_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace dispatch {

namespace {

// Large enough that a burst of input takes few wake-ups, small enough to live on the stack.
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

FdLineReader::FdLineReader(int fd) : fd_(fd) {}

FdLineReader::~FdLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

FdLineReader::Status FdLineReader::read(std::vector<std::string>& lines) {
  if (ended_) return Status::kEnded;
  std::array<char, kChunkSize> buffer;
  ssize_t count;
  do {
    count = ::read(fd_, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);

  if (count > 0) {
    for (auto& line : splitter_.feed(std::string_view(buffer.data(), count))) {
      lines.push_back(std::move(line));
    }
    return Status::kRead;
  }
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Status::kWouldBlock;
  end(lines);
  return Status::kEnded;
}

void FdLineReader::end(std::vector<std::string>& lines) {
  if (ended_) return;
  ended_ = true;
  if (auto last = splitter_.finish()) lines.push_back(std::move(*last));
}

}  // namespace dispatch
