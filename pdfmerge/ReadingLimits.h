#pragma once
// What the component takes in memory for what it reads of a PDF, bounded: a file of a few
// megabytes can otherwise ask for gigabytes (a flate stream that inflates a thousandfold, a
// predictor row as wide as a number can say, millions of objects declared by a small stream).
// Beyond a bound the file is refused; the report's own documents stay far below each.
#include <cstddef>
#include <memory>

class InputSource;

namespace pdfsplitmerge {

// The most one stream may decode to.
inline constexpr std::size_t kMaxDecodedStreamBytes = std::size_t(64) << 20;
// The longest row a predictor may hold (/Columns x /Colors x /BitsPerComponent).
inline constexpr std::size_t kMaxPredictorRowBytes = std::size_t(1) << 20;
// The most objects a file's cross-reference sections may declare.
inline constexpr long long kMaxObjects = 1000000;

// Makes qpdf decode the flate and run-length filters of every stream the component reads
// within kMaxDecodedStreamBytes and kMaxPredictorRowBytes (the stream's reading then fails with
// a message saying so), and not decode LZW at all (no expansion bound; no writer of object or
// cross-reference streams, which came with PDF 1.5, uses the filter PDF 1.2 replaced with flate).
// Once for the process.
void useBoundedDecoding();

// Throws std::runtime_error when the cross-reference sections of the file (the last one and
// those it leads to) declare more than kMaxObjects objects; read before qpdf reads them.
void requireBoundedObjectCount(const std::shared_ptr<InputSource>& input);

}  // namespace pdfsplitmerge
