// The class registry: classes registered under a name can be looked up and
// instantiated by that name, as NSClassFromString does. A class's name comes from
// its own type information (namespace and all), unless it is registered under an
// explicit plain name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "ns_object.h"

namespace foundation {

struct Class {
  std::string name;
  std::type_index type;
  // A new instance made with the class's plain initialiser.
  std::function<std::shared_ptr<NSObject>()> create;

  // Whether the class is T or derives from it.
  template <typename T>
  bool isSubclassOfClass() const {
    return std::dynamic_pointer_cast<T>(create()) != nullptr;
  }
};

// The readable name of a C++ type, e.g. "quillstep::AppDelegate".
std::string demangledTypeName(const std::type_info& type);

// Adds a class under name; a later registration under the same name replaces it.
void registerClass(Class cls);
// The class registered under name, or null. A later registration under the same name
// does not change a class already looked up.
std::shared_ptr<const Class> NSClassFromString(const std::string& name);
// The name the class of type was registered under, or its demangled type name.
std::string NSStringFromClass(const std::type_info& type);

template <typename T>
std::string NSStringFromClass() {
  return NSStringFromClass(typeid(T));
}

// Registers T under its own type name, or under plainName when one is given.
template <typename T>
void registerClass(std::string plainName = {}) {
  registerClass(Class{plainName.empty() ? demangledTypeName(typeid(T)) : std::move(plainName),
                      std::type_index(typeid(T)),
                      [] { return std::static_pointer_cast<NSObject>(std::make_shared<T>()); }});
}

}  // namespace foundation

#define NS_CLASS_CONCAT_INNER(a, b) a##b
#define NS_CLASS_CONCAT(a, b) NS_CLASS_CONCAT_INNER(a, b)

// Registers a class while the program loads, before main and before the module
// system's own load-time work (which runs at a later constructor priority), as the
// system registers classes when it loads a binary. An optional argument gives the
// plain name to register under.
#define NS_REGISTER_CLASS(Type, ...)                                                            \
  __attribute__((constructor(101))) static void NS_CLASS_CONCAT(nsRegisterClass_, __LINE__)() { \
    ::foundation::registerClass<Type>(__VA_ARGS__);                                             \
  }

// The constructor priority of load-time work that looks registered classes up.
#define NS_AFTER_CLASSES_LOADED __attribute__((constructor(150)))
