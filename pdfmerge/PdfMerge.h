#pragma once
// Merging whole PDF documents with qpdf.
#include <string>
#include <vector>

namespace pdfsplitmerge {

// Writes all pages of the inputs, in order, to the output (replaced only when complete).
// Damaged or non-PDF inputs are refused rather than repaired: throws std::runtime_error.
void mergeFiles(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace pdfsplitmerge
