// A stand-in for the sign-in client's URL handling: during a sign-in the provider
// sends the user back to the app through the app's callback URL scheme, and the client
// takes exactly those URLs.
#pragma once

#include <optional>
#include <string>

#include "foundation/ns_url.h"
#include "modules/info_dictionary.h"

namespace modules {

class SignInClient {
 public:
  // The information-dictionary key naming the callback URL scheme.
  static constexpr const char* kCallbackSchemeKey = "SignInCallbackURLScheme";

  // No scheme, or an empty one, makes a client that takes no URL.
  explicit SignInClient(std::optional<std::string> callbackScheme);
  // The client configured by the given information dictionary.
  static SignInClient fromInfoDictionary(const InfoDictionaryRef& info);

  // Whether the client takes url: its scheme is the callback scheme (schemes compare
  // without regard to case).
  bool handleURL(const foundation::NSURLRef& url) const;

 private:
  std::optional<std::string> callbackScheme_;  // lower case
};

}  // namespace modules
