#pragma once
// The module's two registries, filled by the contract units while the module loads.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

namespace platform::soap {

TInvokableClassRegistry& InvRegistry();
TRemotableClassRegistry& RemClassRegistry();

}  // namespace platform::soap
