// The dependency provider generated from the app's installed native packages. The
// packages of this platform are found by the module system through the app's module
// list provider, so the generated class has nothing of its own to list.
#pragma once

#include "runtime/runtime_factory_delegate_base.h"

namespace runtime {

class GeneratedDependencyProvider : public DependencyProvider {};

}  // namespace runtime
