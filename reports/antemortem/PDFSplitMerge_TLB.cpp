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

// File system names of the files, and the pointers the component takes (valid while the names live).
struct FileNames {
    explicit FileNames(const QStringList& files) {
        for (const QString& file : files) names.push_back(QFile::encodeName(file));
        for (const QByteArray& name : names) pointers.push_back(name.constData());
    }
    std::vector<QByteArray> names;
    std::vector<const char*> pointers;
};

// Runs a call of the component, which writes the reason of a failure into the message it is
// given; `what` names the call in the log. Throws EPDFSplitMergeError; returns the milliseconds
// the call took.
template <typename Call>
qint64 callComponent(const QString& what, Call call) {
    char message[kMessageSize] = {};
    QElapsedTimer timer;
    timer.start();
    if (call(message, sizeof message) != 0) {
        qCWarning(lcPdf).noquote() << what << "failed:" << message;
        throw EPDFSplitMergeError(QString::fromUtf8(message));
    }
    return timer.elapsed();
}

}  // namespace

QString pastaDaCopiaDosComponentes() {
    return platform::system::specialFolderPath(platform::system::SpecialFolder::UserAppData) + u'/' +
           QString::fromLatin1(kPastaComponentes);
}

// Looks for the component through the library search, then in the host program's folder, then
// in the module's installed copy.
void TCPDFSplitMergeObj::Connect() {
    const QString file = nativeLibraryName(QString::fromLatin1(kPDFSplitMergeDll));
    const QStringList places = platform::system::libraryPlaces(file) << pastaDaCopiaDosComponentes() + u'/' + file;
    QString reason;
    for (const QString& place : places) {
        if (library_.load(place)) {
            merge_ = reinterpret_cast<PDFSplitMerge_MergeFunction>(library_.symbol(PDFSPLITMERGE_MERGE_SYMBOL));
            split_ = reinterpret_cast<PDFSplitMerge_SplitFunction>(library_.symbol(PDFSPLITMERGE_SPLIT_SYMBOL));
            if (merge_ && split_) return;
            library_.unload();
            merge_ = nullptr;
            split_ = nullptr;
            reason = QStringLiteral("%1 has no entry points %2 and %3")
                         .arg(place, QLatin1String(PDFSPLITMERGE_MERGE_SYMBOL), QLatin1String(PDFSPLITMERGE_SPLIT_SYMBOL));
        } else if (reason.isEmpty()) {
            reason = library_.errorString();
        }
    }
    throw EPDFSplitMergeError(QStringLiteral("The PDF component PDFSplitMerge (%1) is not available: %2")
                                  .arg(file, reason));
}

void TCPDFSplitMergeObj::Merge(const QStringList& inFiles, const QString& strOutFile) {
    if (!merge_) Connect();
    const FileNames inputs(inFiles);
    const qint64 took = callComponent(QStringLiteral("merge into ") + strOutFile, [&](char* message, size_t size) {
        return merge_(inputs.pointers.data(), inputs.pointers.size(), QFile::encodeName(strOutFile).constData(), message,
                      size);
    });
    qCDebug(lcPdf).noquote() << "merged" << inFiles.size() << "documents into" << strOutFile << "in" << took << "ms";
}

void TCPDFSplitMergeObj::Split(const QString& strInFile, const std::vector<size_t>& pageCounts,
                               const QStringList& outFiles) {
    if (pageCounts.size() != size_t(outFiles.size()))
        throw EPDFSplitMergeError(QStringLiteral("PDFSplitMerge: %1 page counts for %2 parts of \"%3\"")
                                      .arg(pageCounts.size())
                                      .arg(outFiles.size())
                                      .arg(strInFile));
    if (!split_) Connect();
    const FileNames outputs(outFiles);
    const qint64 took = callComponent(QStringLiteral("split of ") + strInFile, [&](char* message, size_t size) {
        return split_(QFile::encodeName(strInFile).constData(), pageCounts.data(), outputs.pointers.data(),
                      outputs.pointers.size(), message, size);
    });
    qCDebug(lcPdf).noquote() << "split" << strInFile << "into" << outFiles.size() << "documents in" << took << "ms";
}
