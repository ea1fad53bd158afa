/*
 * Fills one pair of registries on first use and hands the same pair to every later caller, so
 * tests should only read it. The vendor hosts must be in the environment before the units
 * register, because namespaces are built from them. The XML helpers parse with namespaces and
 * compare local names, so prefixes do not matter.
 */
#include "SoapTestSupport.h"

#include "services/ServiceContracts.h"

#include <gtest/gtest.h>

namespace soaptest {

Registries& smallerContracts() {
    static Registries* registries = [] {
        qputenv("PLANT_SOAP_HOST_RAVEX", "https://ravex.example.com/");
        qputenv("PLANT_SOAP_HOST_PAMCARD", "https://pamcard.example.com");
        qputenv("PLANT_SOAP_HOST_SAFETRACE", "http://safetrace.example.com");
        static Registries r;
        // The order of kSmallerUnits decides the order of the registered interfaces.
        for (const char* unit : kSmallerUnits) RegisterServiceContractUnit(unit, r.interfaces, r.classes);
        return &r;
    }();
    return *registries;
}

QDomDocument parseXml(const QByteArray& xml) {
    QDomDocument doc;
    QString error;
    int line = 0;
    // The second argument turns on namespace processing; without it localName() would be empty and
    // the helpers below would find nothing.
    const bool ok = doc.setContent(xml, true, &error, &line);
    EXPECT_TRUE(ok) << error.toStdString() << " at line " << line << "\n" << xml.toStdString();
    return doc;
}

QStringList childNames(const QDomElement& e) {
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) names << c.localName();
    return names;
}

QDomElement descendant(const QDomNode& root, const QString& localName) {
    // Searches depth first in document order and never tests the root itself. A null element means
    // no match.
    for (QDomElement c = root.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.localName() == localName) return c;
        const QDomElement found = descendant(c, localName);
        if (!found.isNull()) return found;
    }
    return {};
}

}  // namespace soaptest
