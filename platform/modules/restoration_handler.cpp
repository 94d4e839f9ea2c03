#include "modules/restoration_handler.h"

#include <atomic>
#include <memory>
#include <utility>

namespace modules {
namespace {

// The one copy of the system's handler behind all of its forms. Only the first call
// reaches the handler, so no form can complete the activity twice.
class SharedSystemHandler {
 public:
  explicit SharedSystemHandler(uikit::UIRestorationHandler handler)
      : handler_(std::move(handler)) {}

  void call(RestorableObjects objects) {
    if (called_.exchange(true)) return;
    handler_(objects ? std::make_shared<const foundation::NSArray>(std::move(*objects)) : nullptr);
  }

 private:
  const uikit::UIRestorationHandler handler_;
  std::atomic<bool> called_{false};
};

}  // namespace

RestorationHandler hostRestorationHandler(uikit::UIRestorationHandler systemHandler) {
  if (!systemHandler) return nullptr;
  auto shared = std::make_shared<SharedSystemHandler>(std::move(systemHandler));
  return
      [shared = std::move(shared)](RestorableObjects objects) { shared->call(std::move(objects)); };
}

uikit::UIRestorationHandler systemRestorationHandler(RestorationHandler hostHandler) {
  if (!hostHandler) return nullptr;
  return [hostHandler = std::move(hostHandler)](std::shared_ptr<const foundation::NSArray> array) {
    hostHandler(array ? RestorableObjects(array->objects()) : std::nullopt);
  };
}

}  // namespace modules
