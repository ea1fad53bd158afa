#pragma once
// The registries as the module's load leaves them, and the names the logistics tests use.
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

#include <QString>

#include <string>

namespace soap_logistics {

inline const char* const kInterfaces[] = {"ICargas", "ICTe", "INFe", "IMDFe"};

// The contract unit that registers the interface.
QString unitOf(const std::string& intf);

const platform::soap::TInvokableClassRegistry& interfaces();
const platform::soap::TRemotableClassRegistry& classes();

// The namespace a reference label stands for, and back.
QString namespaceOfLabel(const std::string& label);
std::string labelOfNamespace(const QString& ns);

// The type of an element or parameter written as in the reference listing.
std::string referenceType(const platform::soap::ElementInfo& e);

// The data class of "<label>:<XML name>" registered by the unit; fails when there is none.
const platform::soap::TypeInfo& classOf(const QString& unit, const std::string& refType);

}  // namespace soap_logistics
