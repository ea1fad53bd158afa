// The SOAP answer reader on any bytes, read as the answer of each registered operation whose
// answer element the body names (document and rpc styles, faults of both SOAP versions): it
// returns a record or refuses the answer with platform::Exception (a SOAP Fault included),
// nothing else (no crash, no other exception, no hang), and what it returns prints as
// well-formed XML, as `soap-contracts call` prints it.
#include "FuzzContracts.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Deserializer.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/Serializer.h"

#include <QHash>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace platform::soap;

namespace {

struct Operation {
    const InterfaceInfo* intf;
    const OperationInfo* op;
};

// The SOAP operations by the name of their answer element.
const QMultiHash<QString, Operation>& operationsByAnswer() {
    static const QMultiHash<QString, Operation> byName = [] {
        QMultiHash<QString, Operation> out;
        for (const auto& intf : fuzzContracts().interfaces.interfaces())
            for (const OperationInfo& op : intf->operations) out.insert(op.name + QStringLiteral("Response"), {intf.get(), &op});
        return out;
    }();
    return byName;
}

// The local name of the body's first child, or an empty text.
QString answerElement(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    bool inBody = false;
    for (int depth = 0; !reader.atEnd();) {
        reader.readNext();
        if (reader.isEndElement()) --depth;
        if (!reader.isStartElement()) continue;
        if (++depth == 3 && inBody) return reader.name().toString();
        inBody = depth == 2 && reader.name() == u"Body";
    }
    return {};
}

void expectWellFormed(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return;
    std::fprintf(stderr, "an answer read prints as XML that is not well-formed: %s\n%s\n", qPrintable(reader.errorString()),
                 xml.constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto& operations = operationsByAnswer();
    // An answer names no operation of its own when it is a fault or broken: any operation reads it.
    QList<Operation> candidates = operations.values(answerElement(xml));
    if (candidates.isEmpty()) candidates.append(operations.begin().value());
    for (const Operation& o : candidates) {
        try {
            const auto response = readResponse(*o.intf, *o.op, xml, fuzzContracts().classes);
            for (std::size_t i = 0; i < response->classInfo().fields().size(); ++i)
                expectWellFormed(elementDocument(*response, i, fuzzContracts().classes));
        } catch (const platform::Exception&) {
        }
    }
    return 0;
}
