#pragma once
// Parts of one document, or documents drawn alike, each carry their own copy of the resources
// their pages use: a font, an image, a graphics state. Merged, the pages come to share one copy
// of every resource that is alike in content (dictionaries with the same entries, streams with
// the same bytes); the other copies are then unused and not written.
class QPDF;

namespace pdfsplitmerge {

void shareIdenticalResources(QPDF& pdf);

}  // namespace pdfsplitmerge
