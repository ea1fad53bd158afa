#pragma once
// Merging whole PDF documents, and splitting one into parts, with qpdf.
#include <cstddef>
#include <string>
#include <vector>

namespace pdfsplitmerge {

// Writes all pages of the inputs, in order, to the output (replaced only when complete). Pages
// of different inputs that use alike resources share one copy of them (see SharedResources.h).
// Damaged or non-PDF inputs are refused rather than repaired: throws std::runtime_error.
void mergeFiles(const std::vector<std::string>& inputs, const std::string& output);

// Writes the pages of the input, in order, to the outputs: the first pageCounts[0] pages to
// outputs[0], the next pageCounts[1] pages to outputs[1], and so on. The counts must add up to
// the input's pages, none of them 0. Each part keeps the document's information (title, ...) and
// carries every resource its pages use. The outputs are replaced only when all are complete;
// throws std::runtime_error.
void splitFile(const std::string& input, const std::vector<std::size_t>& pageCounts,
               const std::vector<std::string>& outputs);

}  // namespace pdfsplitmerge
