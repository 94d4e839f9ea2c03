/*
 * Keeps a process-wide, mutex-guarded list of URL observers. It passes each of them the URL that
 * the two application callbacks take from an opened URL or a web-browsing activity. Observers are
 * copied out under the lock and then called without it.
 */
#include "runtime/linking_manager.h"

#include <map>
#include <mutex>
#include <vector>

namespace runtime {
namespace {

struct Observers {
  std::mutex mutex;
  // Tokens start at 1 and only grow, so the map's key order matches the order in which observers
  // were added.
  LinkingManager::ObserverToken nextToken = 1;
  std::map<LinkingManager::ObserverToken, LinkingManager::URLObserver> byToken;  // in added order
};

Observers& observers() {
  // Allocated once and never deleted, so it stays usable for the whole process.
  static auto* list = new Observers();
  return *list;
}

}  // namespace

bool LinkingManager::applicationOpenURLOptions(uikit::UIApplication&, foundation::NSURLRef url,
                                               const foundation::NSDictionary::Storage&) {
  if (url) reportURL(url->absoluteString());
  return true;
}

bool LinkingManager::applicationContinueUserActivityRestorationHandler(
    uikit::UIApplication&, std::shared_ptr<const uikit::NSUserActivity> activity,
    uikit::UIRestorationHandler) {
  if (activity && activity->activityType() == uikit::NSUserActivityTypeBrowsingWeb) {
    if (auto url = activity->webpageURL()) reportURL(url->absoluteString());
  }
  return true;
}

LinkingManager::ObserverToken LinkingManager::addURLObserver(URLObserver observer) {
  auto& list = observers();
  std::lock_guard lock(list.mutex);
  const auto token = list.nextToken++;
  list.byToken.emplace(token, std::move(observer));
  return token;
}

void LinkingManager::removeURLObserver(ObserverToken token) {
  URLObserver removed;  // destroyed outside the lock
  auto& list = observers();
  std::lock_guard lock(list.mutex);
  if (auto it = list.byToken.find(token); it != list.byToken.end()) {
    removed = std::move(it->second);
    list.byToken.erase(it);
  }
}

void LinkingManager::reportURL(const std::string& url) {
  std::vector<URLObserver> current;
  {
    auto& list = observers();
    std::lock_guard lock(list.mutex);
    for (const auto& [token, observer] : list.byToken) current.push_back(observer);
  }
  // Calling outside the lock lets an observer add or remove observers. An observer removed during
  // a report may still receive that report's URL.
  for (const auto& observer : current) observer(url);
}

}  // namespace runtime
