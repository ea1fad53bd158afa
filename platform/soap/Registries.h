#pragma once
// The module's two registries, filled by the contract units while the module loads. A unit's
// registration is taken at load and carried out the first time either registry is asked for, in
// the order the units registered: a run that never calls a service (an ordinary day's report)
// does not build the contracts' thousands of types.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

#include <functional>

namespace platform::soap {

TInvokableClassRegistry& InvRegistry();
TRemotableClassRegistry& RemClassRegistry();

using Registration = std::function<void(TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes)>;
void RegisterWhenFirstUsed(Registration registration);

}  // namespace platform::soap
