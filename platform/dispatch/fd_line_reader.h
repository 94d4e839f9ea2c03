// Reads text lines from a file descriptor, one read() at a time.
#pragma once

#include <string>
#include <vector>

#include "dispatch/line_splitter.h"

namespace dispatch {

class FdLineReader {
 public:
  enum class Status { kRead, kWouldBlock, kEnded };

  // Takes ownership of fd and closes it when destroyed.
  explicit FdLineReader(int fd);
  ~FdLineReader();
  FdLineReader(const FdLineReader&) = delete;
  FdLineReader& operator=(const FdLineReader&) = delete;

  int fd() const { return fd_; }

  // Reads once and appends the lines that completes to lines. At the end of input, or on
  // a read error (which also ends the input), appends the unterminated last line if any
  // and answers kEnded; after that it reads nothing more.
  Status read(std::vector<std::string>& lines);

  // Ends the input now, appending the unterminated last line if any.
  void end(std::vector<std::string>& lines);

 private:
  int fd_;
  bool ended_ = false;
  LineSplitter splitter_;
};

}  // namespace dispatch
