#include "platform/soap/Registries.h"

namespace platform::soap {

TInvokableClassRegistry& InvRegistry() {
    static TInvokableClassRegistry registry;
    return registry;
}

TRemotableClassRegistry& RemClassRegistry() {
    static TRemotableClassRegistry registry;
    return registry;
}

}  // namespace platform::soap
