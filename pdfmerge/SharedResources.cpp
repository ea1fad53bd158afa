#include "pdfmerge/SharedResources.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdint>
#include <functional>
#include <string_view>

namespace pdfsplitmerge {
namespace {

// Objects more references away from a page than this stay as they are: far more than any font
// or image needs, and a bound on how deep a crafted document can make the walk go.
constexpr int kMaxDepth = 32;

std::string_view view(Buffer& data) { return {reinterpret_cast<const char*>(data.getBuffer()), data.getSize()}; }

bool sameData(QPDFObjectHandle a, QPDFObjectHandle b) {
    return view(*a.getRawStreamData()) == view(*b.getRawStreamData());
}

}  // namespace

void ResourceSharing::share(QPDF& document) {
    walked_ = &document;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) sharePage(page.getObjectHandle());
}

void ResourceSharing::appendPages(QPDF& document, QPDF& source) {
    share(document);
    // Inherited attributes, resources among them, are the page's own once it is out of its tree.
    source.pushInheritedAttributesToPage();
    QPDFPageDocumentHelper pages(document);
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(source).getAllPages()) {
        walked_ = &source;
        const std::vector<Taken> taken = takeAlike(page.getObjectHandle(), document);
        QPDFObjectHandle copy = document.copyForeignObject(page.getObjectHandle());
        for (const Taken& resource : taken) {
            QPDFObjectHandle holder =
                resource.category.empty() ? copy : copy.getKey("/Resources").getKey(resource.category);
            holder.replaceKey(resource.name, resource.replacement);
        }
        pages.addPage(copy, false);
    }
}

void ResourceSharing::sharePage(QPDFObjectHandle page) {
    QPDFObjectHandle resources = page.getKey("/Resources");
    if (resources.isIndirect())
        page.replaceKey("/Resources", representative(resources, 0));
    else
        contentKey(resources, 0);
}

// Leaves out of the page its resources (all of them, or each of its fonts, images, ...) alike to
// those the document has; the page's copy gets the document's instead.
std::vector<ResourceSharing::Taken> ResourceSharing::takeAlike(QPDFObjectHandle page, const QPDF& document) {
    sharePage(page);
    QPDFObjectHandle resources = page.getKey("/Resources");
    if (QPDFObjectHandle own = ownAlike(resources, document); own.isInitialized()) {
        page.removeKey("/Resources");
        return {{"", "/Resources", own}};
    }
    std::vector<Taken> taken;
    if (!resources.isDictionary()) return taken;
    for (const std::string& category : resources.getKeys()) {
        QPDFObjectHandle entries = resources.getKey(category);
        if (!entries.isDictionary()) continue;
        for (const std::string& name : entries.getKeys()) {
            if (QPDFObjectHandle own = ownAlike(entries.getKey(name), document); own.isInitialized()) {
                entries.removeKey(name);
                taken.push_back({category, name, own});
            }
        }
    }
    return taken;
}

QPDFObjectHandle ResourceSharing::ownAlike(QPDFObjectHandle object, const QPDF& document) const {
    if (!object.isIndirect()) return {};
    const auto known = classes_.find({walked_, object.getObjGen()});
    return known == classes_.end() ? QPDFObjectHandle() : memberIn(known->second, &document);
}

// A text that two objects have in common exactly when they are alike; references stand for the
// class of the object referred to. Stream data is represented by its size and hash and compared
// byte for byte when the rest agrees.
std::string ResourceSharing::contentKey(QPDFObjectHandle object, int depth) {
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
std::string ResourceSharing::entriesKey(QPDFObjectHandle dictionary, int depth, const char* leftOut) {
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

std::string ResourceSharing::valueKey(QPDFObjectHandle value, int depth) {
    if (!value.isIndirect()) return contentKey(value, depth);
    const auto known = classes_.find({walked_, value.getObjGen()});
    if (known != classes_.end()) return 'R' + std::to_string(known->second);
    // Kept apart: alike to nothing, not even an object of the same number in another document.
    return "self" + std::to_string(reinterpret_cast<std::uintptr_t>(walked_)) + ':' + value.getObjGen().unparse();
}

// The first object, in the document walked, of the class `object` belongs to.
QPDFObjectHandle ResourceSharing::representative(QPDFObjectHandle object, int depth) {
    const ObjectId id{walked_, object.getObjGen()};
    if (const auto known = classes_.find(id); known != classes_.end()) return memberIn(known->second, walked_);
    // An object met again on its own path (a cycle), too deep, or a page (whose place in
    // the page tree is its own) stays apart; so do its referrers, whose keys name it.
    if (depth >= kMaxDepth || walking_.count(id) || object.isPageObject() || object.isPagesObject()) return object;
    walking_.insert(id);
    const std::string key = contentKey(object, depth + 1);
    walking_.erase(id);
    std::vector<std::size_t>& alike = byKey_[key];
    for (std::size_t candidate : alike) {
        if (object.isStream() && !sameData(members_[candidate].front(), object)) continue;
        classes_.emplace(id, candidate);
        QPDFObjectHandle member = memberIn(candidate, walked_);
        if (member.isInitialized()) return member;
        members_[candidate].push_back(object);  // the class's first object in this document
        return object;
    }
    alike.push_back(members_.size());
    classes_.emplace(id, members_.size());
    members_.push_back({object});
    return object;
}

QPDFObjectHandle ResourceSharing::memberIn(std::size_t alikeClass, const QPDF* document) const {
    for (const QPDFObjectHandle& member : members_[alikeClass])
        if (member.getOwningQPDF() == document) return member;
    return {};
}

}  // namespace pdfsplitmerge
