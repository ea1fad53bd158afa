/*
 * Loads the text listings once into a shared constant object and works out which types an
 * interface's operations reach. Each file is reduced to its meaningful lines, and a line's
 * indentation then decides whether it opens an entry or adds to the one opened last. Operations
 * and types are read separately and meet only in typesUsedBy, which looks up operation types by
 * name.
 */
#include "tests/soap_logistics/ReferenceListing.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace soap_logistics {
namespace {

std::vector<std::string> readLines(const std::string& file) {
    std::ifstream in(std::string(SOAP_LOGISTICS_REFERENCE_DIR) + '/' + file);
    if (!in) throw std::runtime_error("cannot read reference " + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// "<name> <type...> [nullable|required]"; a list type is two words.
RefMember member(const std::string& line) {
    auto w = words(line);
    RefMember m;
    m.name = w.at(0);
    std::size_t end = w.size();
    if (w.back() == "nullable" || w.back() == "required") m.flag = w[--end];
    // For "items list X:Item nullable" the flag goes first, end drops from 4 to 3, and words 1 and
    // 2 join to "list X:Item".
    for (std::size_t i = 1; i < end; ++i) m.type += (i > 1 ? " " : "") + w[i];
    return m;
}

bool indented(const std::string& line) { return line.rfind("  ", 0) == 0; }

}  // namespace

std::string itemTypeOf(const std::string& type) { return type.rfind("list ", 0) == 0 ? type.substr(5) : type; }

const ReferenceListing& ReferenceListing::instance() {
    static const ReferenceListing listing = [] {
        ReferenceListing l;
        for (const char* intf : {"ICargas", "ICTe", "INFe", "IMDFe"}) l.readInterface(intf);
        l.readTypes();
        return l;
    }();
    return listing;
}

void ReferenceListing::readInterface(const std::string& intf) {
    auto& ops = operations_[intf];
    for (const auto& line : readLines(intf + ".txt")) {
        if (indented(line)) {
            // An indented line belongs to the operation read last, so the file must begin with an
            // operation line.
            ops.back().params.push_back(member(line));
        } else {
            auto w = words(line);
            ops.push_back({w.at(1), w.at(2), {}});
        }
    }
}

void ReferenceListing::readTypes() {
    RefType* current = nullptr;
    for (const auto& line : readLines("types.txt")) {
        if (!indented(line)) {
            auto w = words(line);
            // Elements of a std::map stay where they are when others are inserted, so the pointer
            // remains valid while the indented lines are read.
            current = &types_[w.at(1)];
            current->isEnum = w.at(0) == "enum";
        } else if (current->isEnum) {
            current->values.push_back(words(line).at(0));
        } else {
            current->elements.push_back(member(line));
        }
    }
}

std::set<std::string> ReferenceListing::typesUsedBy(const std::string& intf) const {
    std::set<std::string> seen;
    std::vector<std::string> pending;
    for (const auto& op : operations(intf)) {
        pending.push_back("SGT.WebService:" + op.result);
        for (const auto& p : op.params) pending.push_back(itemTypeOf(p.type));
    }
    while (!pending.empty()) {
        auto name = pending.back();
        pending.pop_back();
        auto it = types_.find(name);
        // Primitives have no entry in types_ and end here. A name already in seen is not expanded
        // again, so records that refer to each other cannot loop forever.
        if (it == types_.end() || !seen.insert(name).second) continue;
        for (const auto& e : it->second.elements) pending.push_back(itemTypeOf(e.type));
    }
    return seen;
}

}  // namespace soap_logistics
