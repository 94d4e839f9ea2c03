// A system restoration handler for tests: writes down what it is called with and holds a
// sentinel, so a test can see when the last copy of it is released.
#pragma once

#include <memory>
#include <vector>

#include "uikit/ui_user_activity.h"

namespace uikit::test_support {

struct SystemHandlerProbe {
  std::shared_ptr<int> sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  std::shared_ptr<std::vector<std::shared_ptr<const foundation::NSArray>>> calls =
      std::make_shared<std::vector<std::shared_ptr<const foundation::NSArray>>>();

  // The handler; it owns the sentinel from then on.
  uikit::UIRestorationHandler take() {
    return [sentinel = std::move(sentinel),
            calls = calls](std::shared_ptr<const foundation::NSArray> array) {
      calls->push_back(std::move(array));
    };
  }
};

}  // namespace uikit::test_support
