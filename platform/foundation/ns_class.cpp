/*
 * Keeps every registered Class in one process-wide registry guarded by a mutex: byName maps a name
 * to its class, and names maps a type to the name it was last registered under. Lookups by name
 * return the shared Class itself, so a later registration replaces the map entry without changing
 * a class already handed out.
 */
#include "ns_class.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace foundation {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Class>> byName;
  std::map<std::type_index, std::string> names;
};

// Built on first use, so registrations from static initialisers in any order work.
Registry& registry() {
  // Allocated and never freed, so it stays usable from static destructors as well.
  static auto* instance = new Registry();
  return *instance;
}

}  // namespace

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void registerClass(Class cls) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.names.insert_or_assign(cls.type, cls.name);
  auto name = cls.name;
  r.byName.insert_or_assign(std::move(name), std::make_shared<const Class>(std::move(cls)));
}

std::shared_ptr<const Class> NSClassFromString(const std::string& name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

std::string NSStringFromClass(const std::type_info& type) {
  auto& r = registry();
  {
    std::lock_guard lock(r.mutex);
    if (auto it = r.names.find(std::type_index(type)); it != r.names.end()) return it->second;
  }
  return demangledTypeName(type);
}

}  // namespace foundation
