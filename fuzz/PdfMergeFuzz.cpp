// The merge component on mutated PDFs: merged with an intact document, in either order, a
// mutated input is refused with std::exception or gives a complete document holding the pages
// of both; a refused merge leaves no output behind. A merged document splits again into parts
// of the inputs' page counts.
#include "pdfmerge/PdfMerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::size_t pageCount(const std::string& path) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.setAttemptRecovery(false);
    pdf.processFile(path.c_str());
    const std::size_t pages = QPDFPageDocumentHelper(pdf).getAllPages().size();
    check(!pdf.anyWarnings(), "a merged document reads with warnings");
    return pages;
}

// A folder of this process for the input and the outputs (memory-backed when available).
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz-pdfmerge-XXXXXX");
        check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        return pattern;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string intact = PDF_FIXTURE;
    const std::string mutated = folder() + "/mutated.pdf";
    const std::string output = folder() + "/merged.pdf";
    {
        std::ofstream file(mutated, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        check(bool(file.flush()), "cannot write the input");
    }
    for (const auto& inputs : {std::vector<std::string>{mutated, intact}, std::vector<std::string>{intact, mutated}}) {
        std::remove(output.c_str());
        bool merged = false;
        try {
            pdfsplitmerge::mergeFiles(inputs, output);
            merged = true;
        } catch (const std::exception&) {
            check(access(output.c_str(), F_OK) != 0, "a refused merge left an output");
        }
        if (merged) {
            std::size_t expected = 0;
            try {
                expected = pageCount(mutated) + pageCount(intact);
            } catch (const std::exception&) {
                check(false, "an input that cannot be read was merged");
            }
            check(pageCount(output) == expected, "the merged document lost or gained pages");
            const std::vector<std::string> parts{folder() + "/part1.pdf", folder() + "/part2.pdf"};
            const std::size_t first = pageCount(inputs[0]), second = pageCount(inputs[1]);
            if (first > 0 && second > 0) {
                pdfsplitmerge::splitFile(output, {first, second}, parts);
                check(pageCount(parts[0]) == first && pageCount(parts[1]) == second, "a part lost or gained pages");
            }
        }
    }
    return 0;
}
