#include <memory>
#include <utility>

#include "dispatch/main_queue.h"
#include "dispatch/uv_status.h"

namespace dispatch {

class MainQueue::SignalSource final : public Source {
 public:
  explicit SignalSource(std::function<void()> handler)
      : handler(std::make_shared<std::function<void()>>(std::move(handler))) {}

  uv_handle_t* handle() override { return reinterpret_cast<uv_handle_t*>(&signal); }

  uv_signal_t signal{};
  // Shared with the tasks already posted, which may outlive this source.
  std::shared_ptr<std::function<void()>> handler;
};

void MainQueue::onSignal(int signum, std::function<void()> handler) {
  checkLoopThread();
  auto owned = std::make_unique<SignalSource>(std::move(handler));
  SignalSource& source = *owned;
  throwIfFailed(uv_signal_init(&loop_, &source.signal), "uv_signal_init");
  source.signal.data = &source;
  adopt(std::move(owned));

  // The handler runs as a task, so it waits for the task in progress and respects stop().
  const int status = uv_signal_start(
      &source.signal,
      [](uv_signal_t* signal, int) {
        auto handler = static_cast<SignalSource*>(signal->data)->handler;
        static_cast<MainQueue*>(signal->loop->data)->async([handler] {
          if (*handler) (*handler)();
        });
      },
      signum);
  if (status != 0) {
    close(source);
    throwIfFailed(status, "uv_signal_start");
  }
}

}  // namespace dispatch
