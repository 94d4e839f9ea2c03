/*
 * Holds a lower-cased callback scheme and takes a URL only when the URL's scheme equals it. The
 * scheme is read from the information dictionary.
 */
#include "modules/sign_in_client.h"

#include <algorithm>
#include <cctype>

namespace modules {

SignInClient::SignInClient(std::optional<std::string> callbackScheme) {
  // Leaves callbackScheme_ empty, so handleURL answers false for every URL.
  if (!callbackScheme || callbackScheme->empty()) return;
  std::string lower = *callbackScheme;
  // Lower-cases byte by byte, so "MyApp" is stored as "myapp"; the unsigned char parameter keeps
  // tolower defined for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  callbackScheme_ = std::move(lower);
}

SignInClient SignInClient::fromInfoDictionary(const InfoDictionaryRef& info) {
  return SignInClient(infoString(info, kCallbackSchemeKey));
}

bool SignInClient::handleURL(const foundation::NSURLRef& url) const {
  // NSURL keeps its scheme in lower case.
  return url && callbackScheme_ && url->scheme() == *callbackScheme_;
}

}  // namespace modules
