/*
 * Converts restoration handlers between the system's array form and the host's optional-list form
 * in both directions, mapping a null array and an absent list onto each other.
 */
#include "app/restoration_handler.h"

namespace quillstep {

modules::RestorationHandler hostRestorationHandler(uikit::UIRestorationHandler systemHandler) {
  // Kept behind a shared pointer so every copy of the returned handler calls the same system
  // handler.
  auto shared = std::make_shared<const uikit::UIRestorationHandler>(std::move(systemHandler));
  return [shared](modules::RestorableObjects objects) {
    if (!*shared) return;  // the system gave no handler: nothing to call back
    (*shared)(objects ? std::make_shared<const foundation::NSArray>(std::move(*objects)) : nullptr);
  };
}

uikit::UIRestorationHandler systemRestorationHandler(modules::RestorationHandler hostHandler) {
  return [hostHandler = std::move(hostHandler)](std::shared_ptr<const foundation::NSArray> array) {
    hostHandler(array ? modules::RestorableObjects(array->objects()) : std::nullopt);
  };
}

}  // namespace quillstep
