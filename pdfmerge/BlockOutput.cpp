/*
 * Gathers qpdf's small writes in one 64 KiB block and passes them to the file in their order. The
 * owner must call close after the last write: finish does nothing, and only close reports a
 * failure.
 */
#include "pdfmerge/BlockOutput.h"

#include "platform/system/CompleteFile.h"

namespace pdfsplitmerge {
namespace {

constexpr size_t kOutputBlockSize = 64 * 1024;

}  // namespace

BlockOutput::BlockOutput(platform::system::CompleteFile& file) : Pipeline("PDF output", nullptr), file_(file) {
    block_.reserve(kOutputBlockSize);
}

void BlockOutput::write(unsigned char const* data, size_t length) {
    if (block_.size() + length > kOutputBlockSize) {
        flush();
        // The block was just emptied, so order is kept. With 65,000 bytes held, a write of 1,000
        // flushes them and then starts the new block.
        if (length >= kOutputBlockSize) {  // a long write, such as a stream's data, goes straight through
            writeFile(data, length);
            return;
        }
    }
    block_.insert(block_.end(), data, data + length);
}

void BlockOutput::close() {
    flush();
    if (failure_) std::rethrow_exception(failure_);
}

void BlockOutput::flush() {
    writeFile(block_.data(), block_.size());
    block_.clear();
}

void BlockOutput::writeFile(const unsigned char* data, size_t length) {
    if (failure_) return;
    try {
        file_.write(data, length);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

}  // namespace pdfsplitmerge
