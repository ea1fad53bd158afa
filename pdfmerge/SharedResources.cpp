#include "pdfmerge/SharedResources.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pdfsplitmerge {
namespace {

// Objects more references away from a page than this stay as they are: far more than any font
// or image needs, and a bound on how deep a crafted document can make the walk go.
constexpr int kMaxDepth = 32;

// Sorts the indirect objects a document's pages use as resources into classes of objects alike
// in content, and points every reference at its class's first object.
class ResourceSharing {
public:
    void share(QPDFObjectHandle page) {
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (resources.isIndirect())
            page.replaceKey("/Resources", representative(resources, 0));
        else
            contentKey(resources, 0);
    }

private:
    // A text that two objects have in common exactly when they are alike; references stand for
    // the class of the object referred to. Stream data is represented by its size and hash and
    // compared byte for byte when the rest agrees.
    std::string contentKey(QPDFObjectHandle object, int depth) {
        if (object.isStream()) {
            QPDFObjectHandle dictionary = object.getDict();
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            return "stream" + entriesKey(dictionary, depth, "/Length") + std::to_string(data->getSize()) + ':' +
                   std::to_string(std::hash<std::string_view>()(view(*data)));
        }
        if (object.isDictionary()) return entriesKey(object, depth, "");
        if (object.isArray()) {
            std::string key = "[";
            for (int i = 0; i < object.getArrayNItems(); ++i) {
                QPDFObjectHandle item = object.getArrayItem(i);
                if (item.isIndirect()) {
                    item = representative(item, depth);
                    object.setArrayItem(i, item);
                }
                key += valueKey(item, depth) + ' ';
            }
            return key + ']';
        }
        return object.unparseResolved();
    }

    // The entries of a dictionary, `left out` excepted, references pointed at their class's first object.
    std::string entriesKey(QPDFObjectHandle dictionary, int depth, const char* leftOut) {
        std::string key = "<<";
        for (const std::string& name : dictionary.getKeys()) {
            if (name == leftOut) continue;
            QPDFObjectHandle value = dictionary.getKey(name);
            if (value.isIndirect()) {
                value = representative(value, depth);
                dictionary.replaceKey(name, value);
            }
            key += name + ' ' + valueKey(value, depth) + ' ';
        }
        return key + ">>";
    }

    std::string valueKey(QPDFObjectHandle value, int depth) {
        if (!value.isIndirect()) return contentKey(value, depth);
        const auto known = classes_.find(value.getObjGen());
        return known != classes_.end() ? 'R' + std::to_string(known->second) : "self" + value.getObjGen().unparse();
    }

    // The first object of the class `object` belongs to.
    QPDFObjectHandle representative(QPDFObjectHandle object, int depth) {
        const QPDFObjGen id = object.getObjGen();
        if (const auto known = classes_.find(id); known != classes_.end()) return firsts_[known->second];
        // An object met again on its own path (a cycle), too deep, or a page (whose place in
        // the page tree is its own) stays apart; so do its referrers, whose keys name it.
        if (depth >= kMaxDepth || walking_.count(id) || object.isPageObject() || object.isPagesObject()) return object;
        walking_.insert(id);
        const std::string key = contentKey(object, depth + 1);
        walking_.erase(id);
        std::vector<std::size_t>& alike = byKey_[key];
        for (std::size_t candidate : alike) {
            if (object.isStream() && !sameData(firsts_[candidate], object)) continue;
            classes_.emplace(id, candidate);
            return firsts_[candidate];
        }
        alike.push_back(firsts_.size());
        classes_.emplace(id, firsts_.size());
        firsts_.push_back(object);
        return object;
    }

    static std::string_view view(Buffer& data) {
        return {reinterpret_cast<const char*>(data.getBuffer()), data.getSize()};
    }
    static bool sameData(QPDFObjectHandle a, QPDFObjectHandle b) {
        return view(*a.getRawStreamData()) == view(*b.getRawStreamData());
    }

    std::map<QPDFObjGen, std::size_t> classes_;
    std::set<QPDFObjGen> walking_;
    std::unordered_map<std::string, std::vector<std::size_t>> byKey_;
    std::vector<QPDFObjectHandle> firsts_;
};

}  // namespace

void shareIdenticalResources(QPDF& pdf) {
    ResourceSharing sharing;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) sharing.share(page.getObjectHandle());
}

}  // namespace pdfsplitmerge
