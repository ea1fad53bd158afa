#pragma once
// Export for IT staff's tools: listings of the SOAP registries of the loaded module.
extern "C" {
// command: "interfaces", "operations" (with intf), "types", "request" (with intf and operation).
// On return *text holds the listing (0) or the reason of the failure (1); it stays valid until
// the next call.
int SoapContractsListing(const char* command, const char* intf, const char* operation, const char** text);
// The module's two registries (platform::soap::TInvokableClassRegistry and
// TRemotableClassRegistry), for the tools of the same build that bind or describe the registered
// interfaces. The module itself binds none.
void SoapContractsRegistries(const void** interfaces, const void** classes);
}
