// The component's C entry points: no exception crosses the library boundary.
#include "pdfmerge/PDFSplitMerge.h"

#include "pdfmerge/PdfMerge.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Cuts the text to fit and always ends it: a buffer of 8 bytes receives "PDFSpli" and the NUL.
// Without a buffer, the caller has only the return code.
void copyMessage(const std::string& text, char* message, size_t messageSize) {
    if (!message || messageSize == 0) return;
    const size_t length = std::min(text.size(), messageSize - 1);
    std::memcpy(message, text.data(), length);
    message[length] = '\0';
}

// Copies the caller's names, throwing whatIfNone for a missing or empty list. One null or empty
// entry refuses the whole list, before any file is opened.
std::vector<std::string> fileNames(const char* const* files, size_t count, const char* whatIfNone) {
    if (!files || count == 0) throw std::runtime_error(whatIfNone);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        if (!files[i] || !*files[i]) throw std::runtime_error("empty file name");
        names.emplace_back(files[i]);
    }
    return names;
}

// Runs `work`, telling its failure in `message`.
template <typename Work>
int guarded(Work work, char* message, size_t messageSize) {
    try {
        work();
        // Success writes an empty text, so a message from an earlier call does not linger in a
        // reused buffer.
        copyMessage({}, message, messageSize);
        return 0;
    } catch (const std::exception& e) {
        copyMessage(std::string("PDFSplitMerge: ") + e.what(), message, messageSize);
    } catch (...) {
        copyMessage("PDFSplitMerge: unknown error", message, messageSize);
    }
    // Reached from both handlers, once the message is written.
    return PDFSPLITMERGE_ERROR;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PDFSplitMerge_Merge(const char* const* inFiles,
                                                                          size_t inFileCount, const char* outFile,
                                                                          char* message, size_t messageSize) {
    return guarded(
        [&] {
            // The arguments are checked inside the guarded work, so that a bad one is told in the
            // message like any other failure.
            const std::vector<std::string> inputs = fileNames(inFiles, inFileCount, "no input files");
            if (!outFile || !*outFile) throw std::runtime_error("no output file name");
            pdfsplitmerge::mergeFiles(inputs, outFile);
        },
        message, messageSize);
}

extern "C" __attribute__((visibility("default"))) int PDFSplitMerge_Split(const char* inFile, const size_t* pageCounts,
                                                                          const char* const* outFiles,
                                                                          size_t outFileCount, char* message,
                                                                          size_t messageSize) {
    return guarded(
        [&] {
            if (!inFile || !*inFile) throw std::runtime_error("no input file name");
            const std::vector<std::string> outputs = fileNames(outFiles, outFileCount, "no output files");
            if (!pageCounts) throw std::runtime_error("no page counts");
            // The braces copy outFileCount counts into a vector, so pageCounts must hold at least
            // that many. Counts 2 and 3 send pages 1 to 2 to the first output and 3 to 5 to the
            // second; splitFile refuses them unless the document has exactly 5 pages.
            pdfsplitmerge::splitFile(inFile, {pageCounts, pageCounts + outFileCount}, outputs);
        },
        message, messageSize);
}
