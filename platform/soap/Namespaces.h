#pragma once
// Standard namespaces of SOAP and XML Schema, the roots of the framework that publishes the
// logistics services, and the namespace a contract label stands for.
#include <QString>

namespace platform::soap::ns {

inline const QString Envelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString Encoding = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString XmlSchema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString XmlSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The publishing framework's roots (data contracts, serialization arrays, streamed messages)
// and its default service namespace.
inline const QString DataContractRoot = QStringLiteral("http://schemas.datacontract.org/2004/07/");
inline const QString Arrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString Message = QStringLiteral("http://schemas.microsoft.com/Message");
inline const QString DefaultService = QStringLiteral("http://tempuri.org/");

// SGT.WebService, Dominio.Enumeradores, ObjetosDeValor, Arrays, Message, and any other label X:
// the data-contract root + "Dominio.ObjetosDeValor." + X.
QString ofLabel(const QString& label);

}  // namespace platform::soap::ns
