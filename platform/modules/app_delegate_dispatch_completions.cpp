#include "app_delegate_dispatch_completions.h"

#include <memory>
#include <utility>

namespace modules {
namespace {

// What the completions of one user activity share. Touched only on the collecting
// queue, so it needs no lock.
class JoinedCompletion {
 public:
  JoinedCompletion(std::size_t count, RestorationHandler handler)
      : handler_(std::move(handler)), remaining_(count), called_(count, false) {}

  void complete(std::size_t index, const std::shared_ptr<const foundation::NSArray>& objects) {
    if (called_[index]) return;  // a completion counts once, however often it is called
    called_[index] = true;
    if (objects)
      joined_.insert(joined_.end(), objects->objects().begin(), objects->objects().end());
    if (--remaining_ > 0) return;
    // Let go of the handler as soon as it has run, not when the last completion goes.
    auto handler = std::exchange(handler_, nullptr);
    if (handler) handler(std::move(joined_));
  }

 private:
  RestorationHandler handler_;
  std::size_t remaining_;
  std::vector<bool> called_;
  std::vector<foundation::id> joined_;
};

}  // namespace

dispatch::SerialQueue& restorationCollectingQueue() {
  // Never destroyed: a completion may be called while the process ends.
  static auto* queue = new dispatch::SerialQueue("app-delegate.restoration-handlers");
  return *queue;
}

std::vector<uikit::UIRestorationHandler> makeJoinedCompletions(std::size_t count,
                                                               RestorationHandler handler) {
  std::vector<uikit::UIRestorationHandler> completions;
  if (count == 0) return completions;
  auto shared = std::make_shared<JoinedCompletion>(count, std::move(handler));
  completions.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    completions.emplace_back([shared, index](std::shared_ptr<const foundation::NSArray> objects) {
      restorationCollectingQueue().async(
          [shared, index, objects = std::move(objects)] { shared->complete(index, objects); });
    });
  }
  return completions;
}

}  // namespace modules
