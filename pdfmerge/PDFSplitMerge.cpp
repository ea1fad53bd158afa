// The component's C entry point: no exception crosses the library boundary.
#include "pdfmerge/PDFSplitMerge.h"

#include "pdfmerge/PdfMerge.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void copyMessage(const std::string& text, char* message, size_t messageSize) {
    if (!message || messageSize == 0) return;
    const size_t length = std::min(text.size(), messageSize - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PDFSplitMerge_Merge(const char* const* inFiles,
                                                                          size_t inFileCount, const char* outFile,
                                                                          char* message, size_t messageSize) {
    try {
        if (!inFiles || inFileCount == 0) throw std::runtime_error("no input files");
        if (!outFile || !*outFile) throw std::runtime_error("no output file name");
        std::vector<std::string> inputs;
        for (size_t i = 0; i < inFileCount; ++i) {
            if (!inFiles[i] || !*inFiles[i]) throw std::runtime_error("empty input file name");
            inputs.emplace_back(inFiles[i]);
        }
        pdfsplitmerge::mergeFiles(inputs, outFile);
        copyMessage({}, message, messageSize);
        return 0;
    } catch (const std::exception& e) {
        copyMessage(std::string("PDFSplitMerge: ") + e.what(), message, messageSize);
    } catch (...) {
        copyMessage("PDFSplitMerge: unknown error", message, messageSize);
    }
    return PDFSPLITMERGE_ERROR;
}
