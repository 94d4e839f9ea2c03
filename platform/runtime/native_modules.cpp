#include "runtime/native_modules.h"

namespace runtime {
namespace {

struct ObserverList {
  std::mutex mutex;
  std::vector<BridgeAttachObserver> observers;
};

// Never destroyed: observers are added while the program loads and read until it ends.
ObserverList& observerList() {
  static auto* list = new ObserverList();
  return *list;
}

}  // namespace

void addBridgeAttachObserver(BridgeAttachObserver observer) {
  auto& list = observerList();
  std::lock_guard lock(list.mutex);
  list.observers.push_back(std::move(observer));
}

std::vector<BridgeAttachObserver> bridgeAttachObservers() {
  auto& list = observerList();
  std::lock_guard lock(list.mutex);
  return list.observers;
}

}  // namespace runtime
