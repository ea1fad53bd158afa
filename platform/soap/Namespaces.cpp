#include "platform/soap/Namespaces.h"

namespace platform::soap::ns {

QString ofLabel(const QString& label) {
    if (label == u"Arrays") return Arrays();
    if (label == u"Message") return Message();
    if (label == u"SGT.WebService" || label == u"Dominio.Enumeradores") return DataContractRoot() + label;
    if (label == u"ObjetosDeValor") return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor");
    return DataContractRoot() + QStringLiteral("Dominio.ObjetosDeValor.") + label;
}

}  // namespace platform::soap::ns
