// The component's C entry point: no exception crosses the library boundary.
#include "pdfmerge/PDFSplitMerge.h"

#include "pdfmerge/PdfMerge.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

void copyMessage(const std::string& text, char* message, size_t messageSize) {
    if (!message || messageSize == 0) return;
    const size_t length = std::min(text.size(), messageSize - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PDFSplitMerge_Merge(const char* inFiles, const char* outFile,
                                                                          char* message, size_t messageSize) {
    try {
        if (!inFiles || !*inFiles) throw std::runtime_error("no input files");
        if (!outFile || !*outFile) throw std::runtime_error("no output file name");
        pdfsplitmerge::mergeFiles(pdfsplitmerge::splitInputList(inFiles), outFile);
        copyMessage({}, message, messageSize);
        return 0;
    } catch (const std::exception& e) {
        copyMessage(std::string("PDFSplitMerge: ") + e.what(), message, messageSize);
    } catch (...) {
        copyMessage("PDFSplitMerge: unknown error", message, messageSize);
    }
    return PDFSPLITMERGE_ERROR;
}
