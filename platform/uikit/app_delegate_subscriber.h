// Application-delegate subscribers: objects that receive the system's delegate calls
// alongside the app delegate, in the order they were registered.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "foundation/ns_object.h"
#include "ui_application_delegate.h"

namespace uikit {

class UIView;

class ApplicationDelegateSubscriber : public foundation::NSObject, public UIApplicationDelegate {
 public:
  // Implements nothing unless a subclass says otherwise.
  bool respondsToSelector(Selector) const override { return false; }
  // Receives the UI runtime's root view once it is made (Selector::customizeRootView).
  virtual void customizeRootView(const std::shared_ptr<UIView>& rootView);
};

class SubscriberRegistry {
 public:
  // The process's registry.
  static SubscriberRegistry& shared();

  // Appends subscriber. Registering the same object twice is a fatal error: it is
  // logged and the process aborts.
  void registerSubscriber(std::shared_ptr<ApplicationDelegateSubscriber> subscriber);
  // The subscribers in registration order (a copy, so calls may register more).
  std::vector<std::shared_ptr<ApplicationDelegateSubscriber>> subscribers() const;
  // Only for tests that build their own registrations.
  void removeAllSubscribers();

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<ApplicationDelegateSubscriber>> subscribers_;
};

}  // namespace uikit
