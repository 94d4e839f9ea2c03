// A native module: an object created for one app context that tells the JavaScript
// side what it offers (its definition), and the module-class entries that name such
// modules in a provider's list.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/native_modules.h"

namespace modules {

class AppContext;

class Module {
 public:
  explicit Module(std::weak_ptr<AppContext> appContext) : appContext_(std::move(appContext)) {}
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The module name and the functions, events and views it offers.
  virtual runtime::ModuleDefinition definition() = 0;

 protected:
  // The context the module was created for. Module functions capture this weak
  // reference rather than the module itself.
  const std::weak_ptr<AppContext>& appContext() const { return appContext_; }

 private:
  std::weak_ptr<AppContext> appContext_;
};

// One entry of a provider's module list: the module's name, and how to create an
// instance of it for an app context. Entries are equal when they name the same module.
struct ModuleClass {
  std::string name;
  std::function<std::shared_ptr<Module>(const std::shared_ptr<AppContext>&)> create;

  friend bool operator==(const ModuleClass& a, const ModuleClass& b) { return a.name == b.name; }
};

// The entry for module class T, named T::kName and constructed with the context's weak
// reference.
template <typename T>
ModuleClass moduleClass() {
  return ModuleClass{T::kName, [](const std::shared_ptr<AppContext>& context) {
                       return std::static_pointer_cast<Module>(
                           std::make_shared<T>(std::weak_ptr<AppContext>(context)));
                     }};
}

}  // namespace modules
