#pragma once
// Interface of the PDF split/merge component PDFSplitMerge (libPDFSplitMerge.so). The wrapper
// finds and loads the component on the first call and releases it when it is destroyed.
#include "pdfmerge/PDFSplitMerge.h"
#include "platform/app/Exceptions.h"
#include "platform/system/Library.h"

#include <QString>
#include <QStringList>
#include <vector>

// The component's library, as Windows programs name it.
inline constexpr char kPDFSplitMergeDll[] = "PDFSplitMerge.DLL";
// The PDF engine the component stands on, as Windows programs name it.
inline constexpr char kPdfKitDll[] = "pdfkit.dll";
// Folder below the user's data folder that holds the module's copy of both.
inline constexpr char kPastaComponentes[] = "Tarnvale";

// Where the module keeps its copy of both libraries: the user's own data folder
// ($XDG_DATA_HOME, by default ~/.local/share), never a folder shared with other users or the
// system's, so that a run needs no right beyond the user's and no other user's file is loaded.
QString pastaDaCopiaDosComponentes();

// A failure of the component: not found, or a merge that did not complete.
class EPDFSplitMergeError : public platform::Exception {
    using Exception::Exception;
};

class TCPDFSplitMergeObj {
public:
    TCPDFSplitMergeObj() = default;
    TCPDFSplitMergeObj(const TCPDFSplitMergeObj&) = delete;
    TCPDFSplitMergeObj& operator=(const TCPDFSplitMergeObj&) = delete;

    // Writes all pages of the inputs, in order, to strOutFile; an existing file is replaced only
    // by a complete new one. Throws EPDFSplitMergeError.
    void Merge(const QStringList& inFiles, const QString& strOutFile);
    // Writes the pages of strInFile to the outputs in turn, pageCounts[i] pages to outFiles[i];
    // the outputs are replaced only when all are complete. Throws EPDFSplitMergeError.
    void Split(const QString& strInFile, const std::vector<size_t>& pageCounts, const QStringList& outFiles);

private:
    void Connect();

    platform::system::Library library_;
    PDFSplitMerge_MergeFunction merge_ = nullptr;
    PDFSplitMerge_SplitFunction split_ = nullptr;
};
