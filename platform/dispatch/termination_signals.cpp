/*
 * A watcher thread polls a signalfd for SIGTERM and SIGINT and an eventfd that the destructor
 * writes to stop it. For each signal it posts a numbered task to the main queue, then waits up to
 * grace for that task to record its number in Shared::begun. If the wait runs out and the object
 * is not being destroyed, the watcher ends the process with _exit. Shared lives behind a
 * shared_ptr, so a task still queued after this object is gone finds valid state.
 */
#include "dispatch/termination_signals.h"

#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>

namespace dispatch {

struct TerminationSignals::Shared {
  explicit Shared(std::function<void()> onSignal) : onSignal(std::move(onSignal)) {}

  const std::function<void()> onSignal;  // called on the queue only
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t posted = 0;  // the watcher's tasks are numbered from 1
  std::uint64_t begun = 0;   // the last of them the queue began
  bool stopping = false;
};

namespace {

sigset_t terminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

TerminationSignals::TerminationSignals(MainQueue& queue, std::function<void()> onSignal,
                                       std::chrono::milliseconds grace, int exitStatus)
    : queue_(queue),
      grace_(grace),
      exitStatus_(exitStatus),
      shared_(std::make_shared<Shared>(std::move(onSignal))) {
  const sigset_t set = terminationSet();
  // A signalfd yields only blocked signals; unblocked ones keep their default action, hence the
  // mask change below.
  signalFd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd_ < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
  stopFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stopFd_ < 0) {
    const int error = errno;
    ::close(signalFd_);
    throw std::system_error(error, std::generic_category(), "eventfd");
  }
  auto closeBoth = [this] {
    ::close(signalFd_);
    ::close(stopFd_);
  };
  // Blocked before the watcher starts, so that it inherits the mask too.
  sigset_t previous;
  if (const int error = pthread_sigmask(SIG_BLOCK, &set, &previous); error != 0) {
    closeBoth();
    throw std::system_error(error, std::generic_category(), "pthread_sigmask");
  }
  try {
    watcher_ = std::thread([this] { watch(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    closeBoth();
    throw;
  }
}

TerminationSignals::~TerminationSignals() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->changed.notify_all();
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(stopFd_, &one, sizeof one);
  watcher_.join();
  ::close(signalFd_);
  ::close(stopFd_);
}

void TerminationSignals::watch() {
  for (;;) {
    pollfd sources[] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(sources, 2, -1) < 0) continue;  // EINTR or ENOMEM: try again
    // A stop request takes precedence over a signal that arrived in the same wake-up.
    if (sources[1].revents != 0) return;
    signalfd_siginfo info{};
    if (::read(signalFd_, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    // The task did not begin within grace and no stop was asked for, so the process ends without
    // running exit handlers.
    if (!postAndAwait()) ::_exit(exitStatus_);
  }
}

bool TerminationSignals::postAndAwait() {
  std::uint64_t ticket;
  {
    std::lock_guard lock(shared_->mutex);
    ticket = ++shared_->posted;
  }
  // Counts as taken once it begins: the queue is free then, whatever the handler does.
  queue_.async([shared = shared_, ticket] {
    {
      std::lock_guard lock(shared->mutex);
      // Raising begun only, never lowering it, keeps the counter from moving backwards if tasks
      // begin out of order.
      if (shared->begun < ticket) shared->begun = ticket;
    }
    shared->changed.notify_all();
    if (shared->onSignal) shared->onSignal();
  });
  std::unique_lock lock(shared_->mutex);
  // wait_for with a predicate answers its last check, so a stop during the wait also yields true
  // and avoids _exit.
  return shared_->changed.wait_for(lock, grace_,
                                   [&] { return shared_->begun >= ticket || shared_->stopping; });
}

}  // namespace dispatch
