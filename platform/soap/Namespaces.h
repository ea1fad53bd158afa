#pragma once
// Standard namespaces of SOAP and XML Schema, the roots of the framework that publishes the
// logistics services, and the namespace a contract label stands for. Functions, not constants:
// they serve while the module's static objects are being initialised.
#include <QString>
#include <QStringList>

namespace platform::soap::ns {

inline QString Envelope() { return QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"); }
inline QString Encoding() { return QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"); }
inline QString XmlSchema() { return QStringLiteral("http://www.w3.org/2001/XMLSchema"); }
inline QString XmlSchemaInstance() { return QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"); }

// The publishing framework's roots (data contracts, serialization arrays, streamed messages)
// and its default service namespace. Their host parts are deployment settings, the environment
// variables PLANT_SOAP_HOST_DATACONTRACT, _ARRAYS, _MESSAGE and _SERVICE; unset, the hosts the
// framework publishes.
QString DataContractRoot();
QString Arrays();
QString Message();
QString DefaultService();
// The host part of one root, by the key of its setting (DATACONTRACT, ARRAYS, MESSAGE, SERVICE);
// empty for an unknown key.
QString RootHost(const QString& key);
QStringList RootHostKeys();

// SGT.WebService, Dominio.Enumeradores, ObjetosDeValor, Arrays, Message, and any other label X:
// the data-contract root + "Dominio.ObjetosDeValor." + X.
QString ofLabel(const QString& label);

}  // namespace platform::soap::ns
