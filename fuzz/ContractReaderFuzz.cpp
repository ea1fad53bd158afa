// The reader of the contract notation on any text: it registers the unit or refuses it with
// platform::Exception; nothing else may happen (no crash, no other exception, no hang).
#include "platform/app/Exceptions.h"
#include "platform/soap/ContractReader.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/RemClassRegistry.h"

#include <cstdint>

using namespace platform::soap;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // An include names a library; the library is the text itself, so includes may go in circles.
    const ContractEnvironment environment{[text](const QString&) { return text; },
                                          [](const QString& key) { return QStringLiteral("http://") + key + ".example"; }};
    TInvokableClassRegistry interfaces;
    TRemotableClassRegistry classes;
    try {
        registerContractUnit(text, environment, interfaces, classes);
    } catch (const platform::Exception&) {
    }
    return 0;
}
