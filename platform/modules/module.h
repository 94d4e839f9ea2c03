// A native module: an object created for one application context that tells the
// JavaScript side what it offers (its definition), and the module-class entries that
// name such modules in a provider's list.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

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

// One entry of a provider's module list: the module class, and how to create an
// instance of it for an application context. Entries are equal when they name the
// same class.
struct ModuleClass {
  std::type_index type;
  std::function<std::shared_ptr<Module>(std::shared_ptr<AppContext>)> create;

  friend bool operator==(const ModuleClass& a, const ModuleClass& b) { return a.type == b.type; }
};

// The entry for module class T, which is constructed with the context's weak reference.
template <typename T>
ModuleClass moduleClass() {
  return ModuleClass{std::type_index(typeid(T)), [](std::shared_ptr<AppContext> context) {
                       return std::static_pointer_cast<Module>(
                           std::make_shared<T>(std::weak_ptr<AppContext>(context)));
                     }};
}

}  // namespace modules
