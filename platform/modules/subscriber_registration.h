// Registering the application-delegate subscribers and delegate handlers that a
// provider names. Runs once per process, while the program loads
// (load_time_registration.cpp).
#pragma once

#include <memory>
#include <string>

#include "modules/app_delegate_forwarding_subscriber.h"
#include "modules/modules_provider.h"
#include "uikit/app_delegate_subscriber.h"

namespace modules {

// The priority of a package's delegate handler; higher comes first. No package has
// one of its own here, so every package ranks alike and the list order stands.
int delegateHandlerPriority(const std::string& packageName);

// Appends to registry, in this order: a new forwarding subscriber, then one new
// instance of each class of provider.appDelegateSubscriberClassList(), in list order.
// Then creates one handler of each delegateHandlerList() class, ordered by package
// priority, and hands them to the forwarding subscriber, which it returns.
// A listed class that is not a subscriber is logged and skipped.
std::shared_ptr<AppDelegateForwardingSubscriber> registerSubscribersAndHandlers(
    const ModulesProvider& provider, uikit::SubscriberRegistry& registry);

}  // namespace modules
