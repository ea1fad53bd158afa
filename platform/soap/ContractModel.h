#pragma once
// The declarations of one contract unit as the notation states them, before their types are
// resolved and registered.
#include "platform/soap/TypeInfo.h"

#include <QHash>

#include <deque>
#include <vector>

namespace platform::soap::contract {

enum class Rules { Logistics, Declared, Plain };

// A type as written: a primitive, a named type (with the namespace of "(in ...)", if any), or
// "list of" either.
struct TypeRef {
    bool list = false;
    bool named = false;
    XSKind primitive = XSKind::String;
    QString name;
    QString ns;
};

struct ElementDecl {
    QString name;
    TypeRef type;
    unsigned set = 0;      // attributes stated
    unsigned cleared = 0;  // attributes stated away ("required", "not nillable")
    bool nullable = false;
    QString itemsNamed;
    int line = 0;
};

enum class DeclKind { Record, List, Enumeration, Text, ResultWrapper, PageWrapper };

struct TypeDecl {
    DeclKind kind = DeclKind::Record;
    QString xmlName;
    QString ns;
    Rules rules = Rules::Logistics;
    bool included = false;  // read from a library by "include"
    bool declaredOrder = false;
    bool twin = false;
    QString className;
    QString elementClassName;
    std::vector<ElementDecl> elements;  // records and wrappers
    TypeRef item;                       // list types: the item type
    QStringList values;                 // enumerations
    int line = 0;
};

struct OperationDecl {
    QString name;
    std::vector<ElementDecl> params;
    bool hasResult = false;
    TypeRef result;
    ElementDecl resultElement;  // named only when the row names the result element
    int line = 0;
};

struct InterfaceDecl {
    QString name;
    QString ns;
    QString encoding;
    QString action;
    bool document = false;
    Rules rules = Rules::Logistics;
    std::vector<OperationDecl> operations;
    int line = 0;
};

struct Model {
    QString unit;
    std::deque<TypeDecl> types;  // stable addresses: the reader adds the list types it makes
    std::vector<InterfaceDecl> interfaces;
};

// A library read once: its declarations and labels, copied into every unit that includes it.
struct Library {
    std::vector<TypeDecl> types;
    QHash<QString, QString> labels;
};
using LibraryCache = QHash<QString, Library>;

}  // namespace platform::soap::contract
