#pragma once
// Shared by the SOAP client tests: the registries as the module fills them, and short ways to
// look into records read from answers.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"
#include "platform/soap/Remotable.h"

#include <string>

namespace soapclienttest {

struct Registries {
    platform::soap::TInvokableClassRegistry interfaces;
    platform::soap::TRemotableClassRegistry classes;
};

// Every contract unit, registered once; the trip-programming host is
// https://ravex.example.com/ (the environment variable the contracts read).
Registries& registries();

// The record a list item holds (fails the test and throws when it holds none).
const platform::soap::TRemotable& recordItem(const platform::soap::TRemotable::Value& item);
std::string text(const platform::soap::TRemotable& record, const char* element);

}  // namespace soapclienttest
