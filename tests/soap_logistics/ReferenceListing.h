#pragma once
// The reference listing of the logistics interfaces (reference/*.txt): operations with their
// parameters and result wrappers, records with their elements in wire order, enumerations with
// their values. Types are written "<namespace label>:<XML name>", primitives by name, lists as
// "list <item type>".
#include <map>
#include <set>
#include <string>
#include <vector>

namespace soap_logistics {

struct RefMember {
    std::string name;
    std::string type;
    std::string flag;  // "", "nullable" or "required"

    std::string line() const { return name + ' ' + type + (flag.empty() ? "" : ' ' + flag); }
};

struct RefOperation {
    std::string name;
    std::string result;  // XML name of the result wrapper (namespace SGT.WebService)
    std::vector<RefMember> params;
};

struct RefType {
    bool isEnum = false;
    std::vector<RefMember> elements;  // records
    std::vector<std::string> values;  // enumerations
};

class ReferenceListing {
public:
    // Reads reference/<interface>.txt and reference/types.txt from the test's source folder.
    static const ReferenceListing& instance();

    const std::vector<RefOperation>& operations(const std::string& intf) const { return operations_.at(intf); }
    const std::map<std::string, RefType>& types() const { return types_; }
    // Every record and enumeration that the interface's operations reach, "<label>:<name>".
    std::set<std::string> typesUsedBy(const std::string& intf) const;

private:
    void readInterface(const std::string& intf);
    void readTypes();

    std::map<std::string, std::vector<RefOperation>> operations_;
    std::map<std::string, RefType> types_;
};

// "list X" -> "X"; anything else unchanged.
std::string itemTypeOf(const std::string& type);

}  // namespace soap_logistics
