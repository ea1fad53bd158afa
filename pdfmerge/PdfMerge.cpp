#include "pdfmerge/PdfMerge.h"

#include "pdfmerge/BufferedFileSource.h"
#include "platform/system/CompleteFile.h"

#include <memory>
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
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    try {
        pdf->processInputSource(std::make_shared<BufferedFileSource>(path));
    } catch (const std::exception& e) {
        refuse(path, e.what());
    }
    requireIntact(*pdf, path);
    return pdf;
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
    for (const std::string& path : inputs) {
        sources.push_back(openInput(path));
        if (sources.size() == 1) {
            sources.back()->getTrailer().removeKey("/Info");
            continue;
        }
        try {
            QPDFPageDocumentHelper pages(*sources.front());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources.back()).getAllPages())
                pages.addPage(page, false);
        } catch (const std::exception& e) {
            refuse(path, e.what());
        }
        requireIntact(*sources.back(), path);
    }
    QPDF& merged = empty ? *empty : *sources.front();
    platform::system::CompleteFile file(output);
    try {
        QPDFWriter writer(merged, output.c_str(), file.stream(), false);
        // The pages' streams are copied as their files hold them: decoding and compressing
        // them again would only cost time on a long day.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot write \"" + output + "\": " + e.what());
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) requireIntact(*sources[i], inputs[i]);
    file.commit();
}

}  // namespace pdfsplitmerge
