// What the system asks of the app's delegate to reach its UI runtime: the factory that
// built the runtime, which also reloads it.
#pragma once

#include <memory>

namespace runtime {

class UIRuntimeFactory;

class UIRuntimeFactoryOwner {
 public:
  virtual ~UIRuntimeFactoryOwner() = default;
  // The factory kept; null before the runtime is built.
  virtual std::shared_ptr<UIRuntimeFactory> uiRuntimeFactory() const = 0;
};

}  // namespace runtime
