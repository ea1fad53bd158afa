/*
 * Builds one shared registry on the first fuzzContracts() call; contractText serves both the
 * directory loop and the reader's lookups by name.
 */
#include "FuzzContracts.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ContractReader.h"

#include <QDir>
#include <QFile>

using namespace platform::soap;

namespace {

QString contractText(const QString& name) {
    QFile file(QStringLiteral(CONTRACTS_DIR "/%1.soap").arg(name));
    if (!file.open(QIODevice::ReadOnly)) throw platform::Exception(QStringLiteral("There is no contract file ") + name);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

FuzzContracts& fuzzContracts() {
    // Never deleted, so the returned reference stays valid even during static destruction.
    static FuzzContracts* r = [] {
        auto* out = new FuzzContracts;
        ContractReader reader({contractText, [](const QString&) { return QStringLiteral("http://vendor.example"); }});
        for (const QString& file : QDir(QStringLiteral(CONTRACTS_DIR)).entryList({QStringLiteral("*.soap")})) {
            // Drops ".soap", which contractText adds back: "abc.soap" gives "abc".
            const QString text = contractText(file.chopped(5));
            // Matches only where "unit " begins a line after the first; other files are not
            // registered here.
            if (text.contains(QStringLiteral("\nunit "))) reader.registerUnit(text, out->interfaces, out->classes);
        }
        // Runs after all units are registered; the pointers are borrowed from `classes`.
        for (const auto& type : out->classes.types())
            if (type->isComplex()) out->records.push_back(type.get());
        return out;
    }();
    return *r;
}
