/*
 * Turns a command given as C strings into a listing of the module's registries, and hands out the
 * registries themselves as untyped pointers. Standard exceptions stop at the C boundary: their
 * text takes the listing's place in the same buffer, and the status tells the two apart.
 */
#include "services/SoapContractsListing.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Listing.h"
#include "platform/soap/Registries.h"

#include <string>

using namespace platform::soap;

extern "C" int SoapContractsListing(const char* command, const char* intf, const char* operation, const char** text) {
    // Static, because the caller reads it after the return.
    static std::string buffer;
    // Null reads as empty, so a command that needs no interface or operation may leave them out.
    const QString c = QString::fromUtf8(command ? command : "");
    const QString i = QString::fromUtf8(intf ? intf : "");
    const QString o = QString::fromUtf8(operation ? operation : "");
    int status = 0;
    try {
        QString out;
        if (c == u"interfaces") out = listInterfaces(InvRegistry());
        else if (c == u"operations") out = listOperations(InvRegistry(), i);
        else if (c == u"types") out = listTypes(RemClassRegistry());
        else if (c == u"request") out = emptyRequest(InvRegistry(), RemClassRegistry(), i, o);
        else throw platform::Exception(QStringLiteral("Unknown command \"%1\"").arg(c));
        buffer = out.toStdString();
    } catch (const std::exception& e) {
        buffer = e.what();
        status = 1;
    }
    *text = buffer.c_str();
    return status;
}

extern "C" void SoapContractsRegistries(const void** interfaces, const void** classes) {
    *interfaces = &InvRegistry();
    *classes = &RemClassRegistry();
}
