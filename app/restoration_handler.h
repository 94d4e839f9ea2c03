// The two forms of the system's restoration handler. The host's form takes an
// optional list of restorable objects; the system's takes an array or none. Every
// form made from one system handler shares one copy of it, which is released with
// its last holder and may be called and released on any thread.
#pragma once

#include "modules/app_delegate_base.h"
#include "uikit/ui_user_activity.h"

namespace quillstep {

// Calls the system's handler with the same objects as an array, or with no array
// when given no list.
modules::RestorationHandler hostRestorationHandler(uikit::UIRestorationHandler systemHandler);

// Wraps the host's handler back into the system's form: an array becomes the list
// of the same objects, no array becomes no list.
uikit::UIRestorationHandler systemRestorationHandler(modules::RestorationHandler hostHandler);

}  // namespace quillstep
