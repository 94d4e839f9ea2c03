// The base of objects that take part in the app's event handling: the application
// object and its delegate.
#pragma once

#include "foundation/ns_object.h"

namespace uikit {

class UIResponder : public foundation::NSObject {};

}  // namespace uikit
