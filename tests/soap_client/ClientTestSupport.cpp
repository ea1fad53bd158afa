/*
 * Fills one shared pair of registries with the service contracts on first use and gives the client
 * tests checked access to the values in records. A list item without a record fails the test and
 * throws, while a value that is no text yields a marker string.
 */
#include "ClientTestSupport.h"

#include "services/ServiceContracts.h"

#include <gtest/gtest.h>

namespace soapclienttest {

Registries& registries() {
    static Registries* r = [] {
        // Must precede RegisterServiceContracts, because the contracts take the host from this
        // variable as they register.
        qputenv("PLANT_SOAP_HOST_RAVEX", "https://ravex.example.com/");
        static Registries all;
        RegisterServiceContracts(all.interfaces, all.classes);
        return &all;
    }();
    return *r;
}

const platform::soap::TRemotable& recordItem(const platform::soap::TRemotable::Value& item) {
    const auto* record = std::get_if<std::unique_ptr<platform::soap::TRemotable>>(&item);
    if (!record || !*record) {
        ADD_FAILURE() << "the item holds no record";
        throw std::runtime_error("no record");
    }
    return **record;
}

std::string text(const platform::soap::TRemotable& record, const char* element) {
    const auto* s = std::get_if<QString>(&record.value(element));
    return s ? s->toStdString() : std::string("<not a text>");
}

}  // namespace soapclienttest
