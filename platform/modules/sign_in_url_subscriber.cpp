/*
 * Claims only the open-URL selector, and answers it by asking a sign-in client built from the main
 * information dictionary whether it takes the URL.
 */
#include "modules/sign_in_url_subscriber.h"

#include "foundation/ns_class.h"
#include "modules/sign_in_client.h"

namespace modules {

bool SignInURLSubscriber::respondsToSelector(uikit::Selector selector) const {
  return selector == uikit::Selector::applicationOpenURLOptions;
}

bool SignInURLSubscriber::applicationOpenURLOptions(uikit::UIApplication&, foundation::NSURLRef url,
                                                    uikit::NSDictionaryRef) {
  // A new client is built on every call, so the scheme is read again each time.
  return SignInClient::fromInfoDictionary(mainInfoDictionary()).handleURL(url);
}

}  // namespace modules

NS_REGISTER_CLASS(modules::SignInURLSubscriber)
