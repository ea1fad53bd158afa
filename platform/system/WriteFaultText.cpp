#include "platform/system/WriteFaultText.h"

#include "platform/system/CompleteFile.h"

#include <QCoreApplication>
#include <QFile>

namespace platform::system {

QString writeFaultText(const std::exception& e) {
    const auto* fault = dynamic_cast<const WriteFault*>(&e);
    if (!fault) return QString::fromLocal8Bit(e.what());
    return QCoreApplication::translate("WriteFault", "Não foi possível gravar \"%1\": %2")
        .arg(QFile::decodeName(fault->name.c_str()), QString::fromLocal8Bit(fault->reason.c_str()));
}

}  // namespace platform::system
