#include "pdfmerge/PdfMerge.h"

#include "pdfmerge/BlockOutput.h"
#include "pdfmerge/BufferedFileSource.h"
#include "pdfmerge/ReadingLimits.h"
#include "pdfmerge/SharedResources.h"
#include "platform/system/CompleteFile.h"

#include <algorithm>
#include <list>
#include <memory>
#include <numeric>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <stdexcept>

namespace pdfsplitmerge {
namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
    throw std::runtime_error("cannot read \"" + path + "\": " + reason);
}

// A warning means qpdf met a damaged or foreign file; we want an intact PDF or nothing.
void requireIntact(QPDF& pdf, const std::string& path) {
    if (pdf.anyWarnings()) refuse(path, pdf.getWarnings().front().what());
}

std::unique_ptr<QPDF> openInput(const std::string& path) {
    useBoundedDecoding();
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    try {
        const auto source = std::make_shared<BufferedFileSource>(path);
        requireBoundedObjectCount(source);
        pdf->processInputSource(source);
        // The page tree is read now, so that a fault in it is told as this file's: a merge would
        // read the first file's pages only when it adds the next file's.
        QPDFPageDocumentHelper(*pdf).getAllPages();
    } catch (const std::exception& e) {
        // A stream that could not be decoded tells why in a warning; the error says only that.
        refuse(path, pdf->anyWarnings() ? pdf->getWarnings().front().what() : e.what());
    }
    requireIntact(*pdf, path);
    return pdf;
}

// Writes the document to the file, to be committed by the caller.
void write(QPDF& pdf, platform::system::CompleteFile& file, const std::string& output) {
    try {
        BlockOutput blocks(file);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&blocks);
        // The pages' streams are copied as their files hold them: decoding and compressing
        // them again would only cost time on a long day.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
        blocks.close();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write \"" + output + "\": " + e.what());
    }
}

// Takes pages [from, to) out of the document, from the last back: a removal moves every page
// after the one removed (a long day's front runs to thousands of pages).
void removePages(QPDFPageDocumentHelper& document, const std::vector<QPDFPageObjectHelper>& pages, std::size_t from,
                 std::size_t to) {
    for (std::size_t page = to; page-- > from;) document.removePage(pages[page]);
}

}  // namespace

void mergeFiles(const std::vector<std::string>& inputs, const std::string& output) {
    // Pages are copied lazily: the sources stay open until the output is written. The first
    // document is the merged one, the pages of the others added to its own: its objects are read
    // once instead of being held again as copies (a long day's front page runs to thousands of
    // pages). Its document information goes, as a merge of empty documents had none.
    std::vector<std::unique_ptr<QPDF>> sources;
    std::unique_ptr<QPDF> empty;
    if (inputs.empty()) {
        empty = std::make_unique<QPDF>();
        empty->emptyPDF();
    }
    ResourceSharing sharing;
    for (const std::string& path : inputs) {
        sources.push_back(openInput(path));
        if (sources.size() == 1) {
            sources.back()->getTrailer().removeKey("/Info");
            continue;
        }
        try {
            sharing.appendPages(*sources.front(), *sources.back());
        } catch (const std::exception& e) {
            refuse(path, e.what());
        }
        requireIntact(*sources.back(), path);
    }
    QPDF& merged = empty ? *empty : *sources.front();
    try {
        sharing.share(merged);  // resources alike among the copies of the other inputs' pages
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("cannot read the inputs' resources: ") + e.what());
    }
    platform::system::CompleteFile file(output);
    write(merged, file, output);
    for (std::size_t i = 0; i < inputs.size(); ++i) requireIntact(*sources[i], inputs[i]);
    file.commit();
}

void splitFile(const std::string& input, const std::vector<std::size_t>& pageCounts,
               const std::vector<std::string>& outputs) {
    if (outputs.empty() || pageCounts.size() != outputs.size())
        throw std::runtime_error("one page count is needed for each output file");
    // Each part is the document itself holding only that part's pages, written as it is: no
    // object is copied, and the document is read once (a long day runs to thousands of pages).
    // Parts of one document carry the same objects, which a merge writes once.
    const std::unique_ptr<QPDF> source = openInput(input);
    QPDFPageDocumentHelper document(*source);
    std::vector<QPDFPageObjectHelper> pages;
    try {
        pages = document.getAllPages();
    } catch (const std::exception& e) {
        refuse(input, e.what());
    }
    if (std::accumulate(pageCounts.begin(), pageCounts.end(), std::size_t(0)) != pages.size() ||
        std::count(pageCounts.begin(), pageCounts.end(), std::size_t(0)) > 0)
        refuse(input, "its " + std::to_string(pages.size()) + " pages cannot be parted as asked");
    std::list<platform::system::CompleteFile> files;
    std::size_t first = 0;
    for (std::size_t part = 0; part < outputs.size(); ++part) {
        const std::size_t end = first + pageCounts[part];
        try {
            // The first part's document is the whole less the pages after it; for each next
            // part, the pages written go (all the document holds), then the part's own come back.
            if (part == 0)
                removePages(document, pages, end, pages.size());
            else {
                removePages(document, pages, first - pageCounts[part - 1], first);
                for (std::size_t page = first; page < end; ++page) document.addPage(pages[page], false);
            }
        } catch (const std::exception& e) {
            refuse(input, e.what());
        }
        write(*source, files.emplace_back(outputs[part]), outputs[part]);
        requireIntact(*source, input);
        first = end;
    }
    for (platform::system::CompleteFile& file : files) file.commit();
}

}  // namespace pdfsplitmerge
