// Hands opened URLs to the sign-in client, so a sign-in that sent the user out of the
// app can finish when the provider sends them back.
#pragma once

#include "uikit/app_delegate_subscriber.h"

namespace modules {

class SignInURLSubscriber final : public uikit::ApplicationDelegateSubscriber {
 public:
  bool respondsToSelector(uikit::Selector selector) const override;
  // The client's answer: yes when it took the URL. The client follows the information
  // dictionary in force at the call.
  bool applicationOpenURLOptions(uikit::UIApplication& application, foundation::NSURLRef url,
                                 uikit::NSDictionaryRef options) override;
};

}  // namespace modules
