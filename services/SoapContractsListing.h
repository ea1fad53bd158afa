#pragma once
// Export for IT staff's tools: listings of the SOAP registries of the loaded module.
extern "C" {
// command: "interfaces", "operations" (with intf), "types", "request" (with intf and operation).
// On return *text holds the listing (0) or the reason of the failure (1); it stays valid until
// the next call.
int SoapContractsListing(const char* command, const char* intf, const char* operation, const char** text);
}
