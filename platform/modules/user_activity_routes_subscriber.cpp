/*
 * Maps a continued user activity to a route URL and hands it to runtime::LinkingManager as an
 * opened URL. The delegate call reads the first URL scheme from the main info dictionary, builds
 * the text with routeURLText, parses it as an NSURL, and finally calls the completion with no
 * array.
 */
#include "modules/user_activity_routes_subscriber.h"

#include <uriparser/Uri.h>

#include <vector>

#include "foundation/ns_class.h"
#include "modules/info_dictionary.h"
#include "runtime/linking_manager.h"

namespace modules {
namespace {

std::optional<std::string> userInfoText(const uikit::NSUserActivity& activity,
                                        const std::string& key) {
  const auto info = activity.userInfo();
  // Either a missing userInfo or a non-string value under key answers nothing.
  if (!info) return std::nullopt;
  const auto text = foundation::as<foundation::NSString>(info->objectForKey(key));
  if (!text) return std::nullopt;
  return text->UTF8String();
}

// Every byte but the unreserved ones escaped, so the query cannot end the URL's query part.
std::string percentEncoded(const std::string& text) {
  // Each byte takes at most three characters ("%" and two hex digits), plus one for the terminator
  // uriEscapeExA writes; e.g. "a b" becomes "a%20b".
  std::vector<char> out(text.size() * 3 + 1);
  const char* end =
      uriEscapeExA(text.data(), text.data() + text.size(), out.data(), URI_FALSE, URI_FALSE);
  // end points at the terminator, so the string holds only the escaped text.
  return std::string(static_cast<const char*>(out.data()), end);
}

}  // namespace

std::optional<std::string> UserActivityRoutesSubscriber::routeURLText(
    const uikit::NSUserActivity& activity, const std::string& scheme) {
  if (activity.activityType() == uikit::CSQueryContinuationActionType) {
    const auto query = userInfoText(activity, kSearchQueryKey);
    if (!query) return std::nullopt;
    return scheme + ":///search?q=" + percentEncoded(*query);
  }
  const auto href = userInfoText(activity, kHrefKey);
  if (!href || !href->starts_with('/') || href->starts_with("//")) return std::nullopt;
  return scheme + "://" + *href;
}

bool UserActivityRoutesSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::applicationContinueUserActivityRestorationHandler;
}

bool UserActivityRoutesSubscriber::applicationContinueUserActivityRestorationHandler(
    uikit::UIApplication& application, std::shared_ptr<const uikit::NSUserActivity> activity,
    uikit::UIRestorationHandler completion) {
  const auto scheme = firstURLScheme(mainInfoDictionary());
  if (activity && scheme) {
    if (const auto text = routeURLText(*activity, *scheme)) {
      // A route that does not make a valid URL is not reported.
      if (auto url = foundation::NSURL::URLWithString(*text)) {
        runtime::LinkingManager::applicationOpenURLOptions(application, url, {});
      }
    }
  }
  if (completion) completion(nullptr);
  return false;
}

}  // namespace modules

NS_REGISTER_CLASS(modules::UserActivityRoutesSubscriber)
