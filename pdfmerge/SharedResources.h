#pragma once
// Parts of one document, or documents drawn alike, each carry their own copy of the resources
// their pages use: a font, an image, a graphics state. Merged, the pages come to share one copy
// of every resource that is alike in content (dictionaries with the same entries, streams with
// the same bytes); the other copies are then unused and not written.
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QPDF;

namespace pdfsplitmerge {

// Sorts the indirect objects that pages use as resources, in one document or several, into
// classes of objects alike in content; within a document, references are pointed at the class's
// first object there.
class ResourceSharing {
public:
    // Points the resources of every page of the document at the first object alike.
    void share(QPDF& document);
    // Appends copies of the pages of `source` to `document`, after sharing the resources of the
    // document's own pages. A resource of a source page alike to one the document has is not
    // copied: the copy uses the document's. Resources alike within the copies are left to share().
    void appendPages(QPDF& document, QPDF& source);

private:
    using ObjectId = std::pair<const QPDF*, QPDFObjGen>;
    struct Taken {  // a page's resource left out of its copy, and what stands for it
        std::string category, name;  // no category: the page's resources as a whole
        QPDFObjectHandle replacement;
    };

    void sharePage(QPDFObjectHandle page);
    std::vector<Taken> takeAlike(QPDFObjectHandle page, const QPDF& document);
    // The document's object of the class of `object` (of the document walked), if it has one.
    QPDFObjectHandle ownAlike(QPDFObjectHandle object, const QPDF& document) const;
    std::string contentKey(QPDFObjectHandle object, int depth);
    std::string entriesKey(QPDFObjectHandle dictionary, int depth, const char* leftOut);
    std::string valueKey(QPDFObjectHandle value, int depth);
    QPDFObjectHandle representative(QPDFObjectHandle object, int depth);
    // The object of the class that the document holds, or an uninitialized handle.
    QPDFObjectHandle memberIn(std::size_t alikeClass, const QPDF* document) const;

    const QPDF* walked_ = nullptr;  // the document whose objects are being sorted
    std::map<ObjectId, std::size_t> classes_;
    std::set<ObjectId> walking_;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;
    std::vector<std::vector<QPDFObjectHandle>> members_;  // per class, its first object in each document
};

}  // namespace pdfsplitmerge
