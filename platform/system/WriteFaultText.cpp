#include "platform/system/WriteFaultText.h"

#include "platform/system/CompleteFile.h"

#include <QCoreApplication>
#include <QFile>

namespace platform::system {

namespace {

// The file layer's own refusals, in the module's words; any other reason is the system's text.
QString reasonText(const std::string& reason) {
    static const struct {
        const char* refusal;
        const char* text;
    } refusals[] = {
        {kRefusedFolder, QT_TRANSLATE_NOOP("WriteFault", "é uma pasta")},
        {kRefusedNotRegular, QT_TRANSLATE_NOOP("WriteFault", "não é um arquivo comum")},
        {kRefusedNoName, QT_TRANSLATE_NOOP("WriteFault", "falta o nome do arquivo")},
    };
    for (const auto& r : refusals)
        if (reason == r.refusal) return QCoreApplication::translate("WriteFault", r.text);
    return QString::fromLocal8Bit(reason.c_str());
}

}  // namespace

QString writeFaultText(const std::exception& e) {
    const auto* fault = dynamic_cast<const WriteFault*>(&e);
    if (!fault) return QString::fromLocal8Bit(e.what());
    return QCoreApplication::translate("WriteFault", "Não foi possível gravar \"%1\": %2")
        .arg(QFile::decodeName(fault->name.c_str()), reasonText(fault->reason));
}

}  // namespace platform::system
