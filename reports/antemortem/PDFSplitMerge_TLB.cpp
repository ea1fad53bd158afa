#include "reports/antemortem/PDFSplitMerge_TLB.h"

#include "platform/app/Logging.h"
#include "platform/system/KnownFolders.h"

#include <QElapsedTimer>
#include <QFile>
#include <vector>

using platform::system::nativeLibraryName;

namespace {

// How long a reason the component may give for a failed merge.
constexpr size_t kMessageSize = 4096;

}  // namespace

// Looks for the component through the library search, then in the host program's folder, then
// in the module's installed copy.
void TCPDFSplitMergeObj::Connect() {
    const QString file = nativeLibraryName(QString::fromLatin1(kPDFSplitMergeDll));
    const QStringList places = platform::system::libraryPlaces(file)
                               << platform::system::specialFolderPath(platform::system::SpecialFolder::CommonAppData) +
                                      u'/' + QString::fromLatin1(kPastaComponentes) + u'/' + file;
    QString reason;
    for (const QString& place : places) {
        if (library_.load(place)) {
            merge_ = reinterpret_cast<PDFSplitMerge_MergeFunction>(library_.symbol(PDFSPLITMERGE_MERGE_SYMBOL));
            if (merge_) return;
            library_.unload();
            reason = QStringLiteral("%1 has no entry point %2").arg(place, QLatin1String(PDFSPLITMERGE_MERGE_SYMBOL));
        } else if (reason.isEmpty()) {
            reason = library_.errorString();
        }
    }
    throw EPDFSplitMergeError(QStringLiteral("The PDF component PDFSplitMerge (%1) is not available: %2")
                                  .arg(file, reason));
}

void TCPDFSplitMergeObj::Merge(const QStringList& inFiles, const QString& strOutFile) {
    if (!merge_) Connect();
    std::vector<QByteArray> names;
    std::vector<const char*> pointers;
    for (const QString& file : inFiles) names.push_back(QFile::encodeName(file));
    for (const QByteArray& name : names) pointers.push_back(name.constData());
    char message[kMessageSize] = {};
    QElapsedTimer timer;
    timer.start();
    if (merge_(pointers.data(), pointers.size(), QFile::encodeName(strOutFile).constData(), message, sizeof message) != 0) {
        qCWarning(lcPdf).noquote() << "merge into" << strOutFile << "failed:" << message;
        throw EPDFSplitMergeError(QString::fromUtf8(message));
    }
    qCDebug(lcPdf).noquote() << "merged" << inFiles.size() << "documents into" << strOutFile << "in" << timer.elapsed() << "ms";
}
