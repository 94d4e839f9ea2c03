#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "dispatch/fd_line_reader.h"
#include "dispatch/main_queue.h"

namespace dispatch {

namespace {

// The caller's callbacks, shared by the reader and the tasks that deliver lines.
struct LineSink {
  std::function<void(std::string line)> onLine;
  std::function<void()> onEnd;
};

// Each line is a task of its own, so stop() and other work can come between lines.
void deliver(MainQueue& queue, const std::shared_ptr<LineSink>& sink,
             std::vector<std::string> lines) {
  for (auto& line : lines) {
    queue.async([sink, line = std::move(line)]() mutable {
      if (sink->onLine) sink->onLine(std::move(line));
    });
  }
}

void deliverEnd(MainQueue& queue, const std::shared_ptr<LineSink>& sink) {
  queue.async([sink] {
    if (sink->onEnd) sink->onEnd();
  });
}

// Opening a pseudo-terminal's master side by name would make a new terminal instead.
bool isPseudoTerminalMaster(int fd) {
  unsigned int number;
  return ::ioctl(fd, TIOCGPTN, &number) == 0;
}

// A descriptor of the queue's own for fd. A terminal is opened anew, so that switching to
// non-blocking reads does not reach the shell or others sharing it; anything else is
// duplicated. -1 when fd cannot be used.
int openOwnDescriptor(int fd) {
  if (::isatty(fd) && !isPseudoTerminalMaster(fd)) {
    std::array<char, 256> path{};
    if (::ttyname_r(fd, path.data(), path.size()) == 0) {
      const int reopened = ::open(path.data(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
      if (reopened >= 0) return reopened;
    }
  }
  return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// Regular files and devices such as /dev/null cannot be polled; they never make a read
// wait, so they are read one chunk per task, which keeps the queue free in between.
void readInTasks(MainQueue& queue, std::shared_ptr<FdLineReader> reader,
                 std::shared_ptr<LineSink> sink) {
  queue.async([&queue, reader = std::move(reader), sink = std::move(sink)]() mutable {
    std::vector<std::string> lines;
    const auto status = reader->read(lines);
    // Nothing tells when an unpollable descriptor would have more, so "later" ends it.
    if (status == FdLineReader::Status::kWouldBlock) reader->end(lines);
    deliver(queue, sink, std::move(lines));
    if (status == FdLineReader::Status::kRead) {
      readInTasks(queue, std::move(reader), std::move(sink));
    } else {
      deliverEnd(queue, sink);
    }
  });
}

}  // namespace

class MainQueue::PollLineSource final : public Source {
 public:
  PollLineSource(std::shared_ptr<FdLineReader> reader, std::shared_ptr<LineSink> sink)
      : reader(std::move(reader)), sink(std::move(sink)) {}

  uv_handle_t* handle() override { return reinterpret_cast<uv_handle_t*>(&poll); }

  static void onReadable(uv_poll_t* poll, int status, int /*events*/) {
    auto& self = *static_cast<PollLineSource*>(poll->data);
    auto& queue = *static_cast<MainQueue*>(poll->loop->data);
    std::vector<std::string> lines;
    bool ended = true;
    if (status < 0) {
      self.reader->end(lines);  // a failed poll ends the input like a failed read
    } else {
      ended = self.reader->read(lines) == FdLineReader::Status::kEnded;
    }
    deliver(queue, self.sink, std::move(lines));
    if (!ended) return;
    deliverEnd(queue, self.sink);
    uv_poll_stop(poll);
    queue.close(self);
  }

  uv_poll_t poll{};
  std::shared_ptr<FdLineReader> reader;
  std::shared_ptr<LineSink> sink;
};

void MainQueue::onLines(int fd, std::function<void(std::string line)> onLine,
                        std::function<void()> onEnd) {
  checkLoopThread();
  auto sink = std::make_shared<LineSink>(LineSink{std::move(onLine), std::move(onEnd)});
  const int own = openOwnDescriptor(fd);
  if (own < 0) {
    // Nothing can be read from it: the input is over.
    deliverEnd(*this, sink);
    return;
  }
  auto reader = std::make_shared<FdLineReader>(own);

  auto source = std::make_unique<PollLineSource>(reader, sink);
  if (uv_poll_init(&loop_, &source->poll, own) != 0) {
    readInTasks(*this, std::move(reader), std::move(sink));
    return;
  }
  source->poll.data = source.get();
  uv_poll_start(&source->poll, UV_READABLE, &PollLineSource::onReadable);
  adopt(std::move(source));
}

}  // namespace dispatch
