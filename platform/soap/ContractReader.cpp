#include "platform/soap/ContractReader.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ContractParser.h"
#include "platform/soap/ExternalInfo.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace platform::soap {

using namespace contract;

namespace {

// A type reference after resolution within the unit.
struct Resolved {
    // For a named record, enumeration or text type the item fields keep their defaults and mean
    // nothing; for a primitive, itemKind repeats kind.
    XSKind kind = XSKind::String;
    // Null for primitives, and also for a List that is an unbounded element, which has no list
    // type of its own.
    TypeDecl* decl = nullptr;  // the record, enumeration, text or list type
    XSKind itemKind = XSKind::String;
    TypeDecl* itemDecl = nullptr;  // lists of records or enumerations
};

bool isRecord(const TypeDecl& t) {
    return t.kind == DeclKind::Record || t.kind == DeclKind::ResultWrapper || t.kind == DeclKind::PageWrapper;
}

// A twin type is registered as two classes, a data class and an element class that points to it.
// Logistics records get this by their rules, others by their own flag.
bool isTwin(const TypeDecl& t) { return isRecord(t) && (t.rules == Rules::Logistics || t.twin); }

// Kinds that take no attribute by default: elementAttributes gives the others Nillable under the
// Logistics rules and Optional under the Declared rules.
bool isValueKind(XSKind k) {
    switch (k) {
    case XSKind::Int:
    case XSKind::Long:
    case XSKind::SmallInt:
    case XSKind::Byte:
    case XSKind::Double:
    case XSKind::Boolean:
    case XSKind::Decimal:
    case XSKind::DateTime:
    case XSKind::Enumeration:
    case XSKind::ByteStream: return true;
    default: return false;
    }
}

// Attributes of a record element: the defaults of its rules, then what the element states.
unsigned elementAttributes(Rules rules, XSKind kind, const ElementDecl& e) {
    unsigned a = 0;
    switch (rules) {
    case Rules::Logistics:
        // A plain Int ends up Optional, while a nullable Int or a String ends up Optional and
        // Nillable.
        a = Optional;
        if (!isValueKind(kind) || e.nullable) a |= Nillable;
        break;
    case Rules::Declared:
        // Nullable wins over the default here: a nullable String is Nillable but not Optional, a
        // plain String is Optional, a plain Int has neither.
        if (e.nullable) a = Nillable;
        else if (!isValueKind(kind)) a = Optional;
        break;
    case Rules::Plain:
        if (e.nullable) a = Nillable;
        break;
    }
    // Clearing comes last, so it removes defaults and stated attributes alike.
    return (a | e.set) & ~e.cleared;
}

class Builder {
public:
    Builder(Model& model, TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes)
        : model_(model), interfaces_(interfaces), classes_(classes) {}

    // The order matters: reachability follows resolved references, class names are needed only for
    // reachable types, and interfaces point to the TypeInfo objects that createTypes makes. Class
    // names are filled in after resolution, so findNamed compares references with the names the
    // Model came with, not with generated ones.
    void run() {
        for (TypeDecl& t : model_.types) byName_[t.xmlName].push_back(&t);
        resolveAll();
        markReachable();
        nameClasses();
        createTypes();
        auto interfaces = createInterfaces();
        // Everything is checked; from here on the registrations cannot fail half-way.
        for (auto& [decl, info] : interfaces) registerInterface(*decl, std::move(info));
        // Walks the Model rather than infos_, whose iteration order is unspecified, so types are
        // registered in the order they stand in the Model, with generated list types at the end.
        for (TypeDecl& t : model_.types)
            if (reachable_.contains(&t)) registerType(t);
    }

private:
    [[noreturn]] void fail(int line, const QString& message) const {
        throw Exception(QStringLiteral("%1, line %2: %3").arg(model_.unit).arg(line).arg(message));
    }

    // --- resolution ---------------------------------------------------------------------------

    TypeDecl* findNamed(const TypeRef& ref, const QString& contextNs, int line) {
        std::vector<TypeDecl*> found;
        if (const auto named = byName_.constFind(ref.name); named != byName_.cend())
            for (TypeDecl* t : *named)
                if (ref.ns.isEmpty() || t->ns == ref.ns) found.push_back(t);
        if (found.empty())
            for (TypeDecl& t : model_.types)
                if (t.className == ref.name || t.elementClassName == ref.name) found.push_back(&t);
        if (found.empty()) fail(line, QStringLiteral("unknown type \"%1\"").arg(ref.name));
        const bool oneNamespace = std::all_of(found.begin(), found.end(), [&](TypeDecl* t) { return t->ns == found.front()->ns; });
        if (oneNamespace) return found.front();
        for (TypeDecl* t : found)
            if (t->ns == contextNs) return t;
        fail(line, QStringLiteral("\"%1\" exists in several namespaces: write (in LABEL)").arg(ref.name));
    }

    // The first list type of the item, or a new one: "ArrayOf" + item name in the item's namespace.
    TypeDecl* listOf(XSKind itemKind, TypeDecl* itemDecl) {
        const auto key = std::make_pair(int(itemKind), static_cast<const TypeDecl*>(itemDecl));
        if (const auto found = listsByItem_.find(key); found != listsByItem_.end()) return found->second;
        // Pointers to earlier types are already held in several tables, so model_.types must be a
        // container that keeps its elements in place when one is appended.
        TypeDecl& t = model_.types.emplace_back();
        t.kind = DeclKind::List;
        t.xmlName = QStringLiteral("ArrayOf") + (itemDecl ? itemDecl->xmlName : xsTypeName(itemKind, nullptr));
        t.ns = itemDecl ? itemDecl->ns : ns::Arrays();
        t.included = true;  // registered only where used
        // Entering the new type in byName_ and listItems_ as well lets a later reference by name
        // find it and resolve like a declared list.
        byName_[t.xmlName].push_back(&t);
        listItems_[&t] = Resolved{itemKind, itemDecl, itemKind, nullptr};
        listsByItem_.emplace(key, &t);
        return &t;
    }

    // Resolves the reference without regard to its list flag. A named list type takes its item
    // from listItems_, so that entry has to exist before anything refers to the list.
    Resolved single(const TypeRef& ref, const QString& contextNs, int line) {
        if (!ref.named) return Resolved{ref.primitive, nullptr, ref.primitive, nullptr};
        TypeDecl* t = findNamed(ref, contextNs, line);
        switch (t->kind) {
        case DeclKind::Enumeration: return Resolved{XSKind::Enumeration, t, XSKind::String, nullptr};
        case DeclKind::Text: return Resolved{XSKind::Text, t, XSKind::String, nullptr};
        case DeclKind::List: {
            const Resolved& item = listItems_.at(t);
            return Resolved{XSKind::List, t, item.kind, item.decl};
        }
        default: return Resolved{XSKind::Record, t, XSKind::String, nullptr};
        }
    }

    Resolved resolve(const TypeRef& ref, const QString& contextNs, bool unbounded, int line) {
        Resolved r = single(ref, contextNs, line);
        if (!ref.list) return r;
        if (r.kind == XSKind::List) fail(line, QStringLiteral("a list of lists cannot travel"));
        // An unbounded element repeats in place, so it needs no list type and its decl stays null.
        // Parameters and results pass false for unbounded, so their lists do have a declaration.
        return Resolved{XSKind::List, unbounded ? nullptr : listOf(r.kind, r.decl), r.kind, r.decl};
    }

    // Sorts pointers, which leaves the declared element order alone and brings equal names
    // together: b, a, b becomes a, b, b and the neighbouring pair is reported.
    void checkUniqueElements(const TypeDecl& t) const {
        std::vector<const ElementDecl*> sorted;
        for (const ElementDecl& e : t.elements) sorted.push_back(&e);
        std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->name < b->name; });
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->name == b->name; });
        if (twice != sorted.end())
            fail((*(twice + 1))->line, QStringLiteral("%1 has two elements %2").arg(t.xmlName, (*twice)->name));
    }

    // Declared list types go first, because resolving an element may need the item of a list or
    // look for an existing list of that item before making one.
    void resolveAll() {
        for (TypeDecl& t : model_.types)
            if (t.kind == DeclKind::List) {
                const Resolved item = single(t.item, t.ns, t.line);
                if (item.kind == XSKind::List) fail(t.line, QStringLiteral("a list of lists cannot travel"));
                listItems_[&t] = item;
                // emplace does not replace an existing entry, so of two declared lists with the
                // same item the earlier one is used for that item.
                listsByItem_.emplace(std::make_pair(int(item.kind), static_cast<const TypeDecl*>(item.decl)), &t);
            }
        for (std::size_t i = 0; i < model_.types.size(); ++i) {  // list types may be added meanwhile
            // An index survives the appending that resolve may do, where an iterator might not.
            // Appended lists have no elements, so the loop passes over them quickly and ends.
            TypeDecl& t = model_.types[i];
            checkUniqueElements(t);
            for (const ElementDecl& e : t.elements) resolved_[&e] = resolve(e.type, t.ns, e.set & Unbounded, e.line);
        }
        for (InterfaceDecl& i : model_.interfaces)
            for (OperationDecl& op : i.operations) {
                for (const ElementDecl& p : op.params) resolved_[&p] = resolve(p.type, i.ns, false, p.line);
                // The result's type comes from op.result, but the entry is stored under the
                // address of resultElement, so that later stages can treat it like a parameter.
                if (op.hasResult) resolved_[&op.resultElement] = resolve(op.result, i.ns, false, op.line);
            }
    }

    // --- what the unit registers ----------------------------------------------------------------

    void visit(TypeDecl* t) {
        if (!t || reachable_.contains(t)) return;
        // Marked before its elements are followed; otherwise a record that contains itself,
        // directly or through others, would recurse without end.
        reachable_.insert(t);
        if (t->kind == DeclKind::List) visit(listItems_.at(t).decl);
        for (const ElementDecl& e : t->elements) visit(resolved_.at(&e));
    }
    void visit(const Resolved& r) {
        visit(r.decl);
        // Needed for unbounded lists, where decl is null and the item type would otherwise be
        // missed.
        visit(r.itemDecl);
    }

    // The unit's own types are starting points even if nothing refers to them. Included types and
    // generated lists come in only when an own type, a parameter or a result leads to them.
    void markReachable() {
        for (std::size_t i = 0; i < model_.types.size(); ++i)
            if (!model_.types[i].included) visit(&model_.types[i]);
        for (const InterfaceDecl& i : model_.interfaces)
            for (const OperationDecl& op : i.operations) {
                for (const ElementDecl& p : op.params) visit(resolved_.at(&p));
                if (op.hasResult) visit(resolved_.at(&op.resultElement));
            }
    }

    // Element classes take the plain XML name and the low suffixes, data classes the next ones.
    void nameClasses() {
        // Holds the stated names of all reachable types before any name is generated, so a
        // generated one cannot collide with a name stated further down.
        QSet<QString> used;
        // QHash iterates in no fixed order; this list keeps generated names the same from run to
        // run.
        QList<QString> order;
        QHash<QString, std::vector<TypeDecl*>> groups;
        for (TypeDecl& t : model_.types) {
            if (!reachable_.contains(&t)) continue;
            used << t.className << t.elementClassName;
            if (!groups.contains(t.xmlName)) order << t.xmlName;
            groups[t.xmlName].push_back(&t);
        }
        for (const QString& xmlName : order) {
            // The suffix starts again for each XML name, but used is shared: if Order2 was taken
            // by the group Order, a type whose XML name is Order2 becomes Order22.
            int suffix = 1;
            auto next = [&] {
                QString name;
                do {
                    name = suffix == 1 ? xmlName : xmlName + QString::number(suffix);
                    ++suffix;
                } while (used.contains(name));
                used << name;
                return name;
            };
            for (TypeDecl* t : groups[xmlName])
                if (isTwin(*t) && t->elementClassName.isEmpty()) t->elementClassName = next();
            for (TypeDecl* t : groups[xmlName])
                if (t->className.isEmpty()) t->className = next();
        }
    }

    // A non-null type must be reachable, or at() throws. After registerType has moved a type's
    // entry away this returns null for it, so descriptions have to be complete before registration
    // starts.
    TypeInfo* info(const TypeDecl* t) const { return t ? infos_.at(t).get() : nullptr; }

    ElementInfo elementInfo(const ElementDecl& e, unsigned attributes) const {
        const Resolved& r = resolved_.at(&e);
        ElementInfo info;
        info.name = e.name;
        info.kind = r.kind;
        // The local variable info hides the method of the same name, hence this->.
        info.type = this->info(r.decl);
        info.itemKind = r.itemKind;
        info.itemType = this->info(r.itemDecl);
        info.attributes = attributes;
        return info;
    }

    // Works in two passes: first an empty TypeInfo for each reachable type, then the elements.
    // That way an element can point to a type declared later, or to its own record.
    void createTypes() {
        static const std::unordered_map<int, TypeKind> kinds{
            {int(DeclKind::Record), TypeKind::Record}, {int(DeclKind::ResultWrapper), TypeKind::Record},
            {int(DeclKind::PageWrapper), TypeKind::Record}, {int(DeclKind::List), TypeKind::List},
            {int(DeclKind::Enumeration), TypeKind::Enumeration}, {int(DeclKind::Text), TypeKind::Text}};
        for (TypeDecl& t : model_.types) {
            if (!reachable_.contains(&t)) continue;
            auto data = std::make_unique<TypeInfo>();
            data->kind = kinds.at(int(t.kind));
            data->unit = model_.unit;
            data->values = t.values;
            if (isTwin(t)) {
                auto element = std::make_unique<TypeInfo>();
                element->kind = TypeKind::Element;
                element->unit = model_.unit;
                // A plain pointer to the data class; it stays valid when the owning unique_ptr is
                // moved, because the object itself does not move.
                element->dataClass = data.get();
                twins_[&t] = std::move(element);
            }
            infos_[&t] = std::move(data);
        }
        for (auto& [decl, data] : infos_) {
            for (const ElementDecl& e : decl->elements)
                data->elements.push_back(elementInfo(e, elementAttributes(decl->rules, resolved_.at(&e).kind, e)));
            // Logistics elements are ordered by name unless the type asks to keep its declared
            // order. QString compares by character code, so Zeta comes before alpha.
            if (decl->rules == Rules::Logistics && !decl->declaredOrder)
                std::stable_sort(data->elements.begin(), data->elements.end(),
                                 [](const ElementInfo& a, const ElementInfo& b) { return a.name < b.name; });
            if (decl->kind == DeclKind::List) {
                const Resolved& item = listItems_.at(decl);
                data->itemKind = item.kind;
                data->itemType = info(item.decl);
            }
        }
    }

    std::vector<std::pair<const InterfaceDecl*, std::unique_ptr<InterfaceInfo>>> createInterfaces() {
        std::vector<std::pair<const InterfaceDecl*, std::unique_ptr<InterfaceInfo>>> out;
        for (const InterfaceDecl& i : model_.interfaces) {
            if (interfaces_.contains(i.name)) fail(i.line, QStringLiteral("interface %1 is already registered").arg(i.name));
            auto intf = std::make_unique<InterfaceInfo>();
            intf->unit = model_.unit;
            intf->name = i.name;
            for (const OperationDecl& op : i.operations) {
                OperationInfo& o = intf->operations.emplace_back();
                o.name = op.name;
                o.parameters.unit = model_.unit;
                o.parameters.className = o.parameters.xmlName = op.name;
                for (const ElementDecl& p : op.params) o.parameters.elements.push_back(elementInfo(p, p.set & Out));
                o.hasResult = op.hasResult;
                if (op.hasResult) {
                    o.result = elementInfo(op.resultElement, 0);
                    o.result.name = defaultReturnName();
                }
            }
            out.emplace_back(&i, std::move(intf));
        }
        return out;
    }

    // --- registration ---------------------------------------------------------------------------

    QString defaultItemName(const Resolved& r) const {
        return r.itemDecl ? r.itemDecl->xmlName : xsTypeName(r.itemKind, nullptr);
    }

    static QString itemInfo(const QString& itemName) {
        return formatExternalInfo({{QStringLiteral("ArrayItemName"), itemName}});
    }

    // Parameter information by the logistics rules: records and lists nillable in their type's
    // namespace, strings nillable in the operation's, enumerations and byte streams plain with
    // their namespace, other values only when nullable.
    void logisticsParam(const InterfaceDecl& i, const OperationDecl& op, const ElementDecl& p) {
        const Resolved& r = resolved_.at(&p);
        unsigned attributes = 0;
        QString ns = i.ns;
        QString itemName;
        switch (r.kind) {
        case XSKind::Record:
        case XSKind::List:
            attributes = Nillable;
            // decl cannot be null here: records have one, and parameter lists are never resolved
            // as unbounded.
            ns = r.decl->ns;
            if (r.kind == XSKind::List) itemName = p.itemsNamed.isEmpty() ? defaultItemName(r) : p.itemsNamed;
            break;
        case XSKind::String:
        case XSKind::Text:
        case XSKind::AnyType: attributes = Nillable; break;
        case XSKind::Enumeration: ns = r.decl->ns; break;
        // The local ns does not get in the way: a name before :: is looked up only among
        // namespaces, types and templates.
        case XSKind::ByteStream: ns = ns::Message(); break;
        default:
            // A value parameter with nothing special gets no entry at all. A plain Int marked just
            // Out returns here, since Out is already in its description.
            if (!p.nullable && !(p.set & ~Out) && !p.cleared) return;
            if (p.nullable) attributes = Nillable;
        }
        // Cleared attributes are taken off last, so a String with Nillable cleared is still
        // registered with its namespace, but with no attributes.
        attributes = (attributes | (p.set & ~Out)) & ~p.cleared;
        interfaces_.RegisterParamInfo(i.name, op.name, p.name, attributes,
                                      formatExternalInfo({{QStringLiteral("Namespace"), ns},
                                                          {QStringLiteral("ArrayItemName"), itemName}}));
    }

    void registerInterface(const InterfaceDecl& i, std::unique_ptr<InterfaceInfo> info) {
        interfaces_.RegisterInterface(std::move(info), i.ns, i.encoding);
        interfaces_.RegisterDefaultSOAPAction(i.name, i.action);
        if (i.document) interfaces_.RegisterInvokeOptions(i.name, ioDocument);
        for (const OperationDecl& op : i.operations) {
            if (i.rules == Rules::Logistics) {
                for (const ElementDecl& p : op.params) logisticsParam(i, op, p);
                if (!op.hasResult) continue;
                // Logistics results always get a derived name, so GetOrder returns GetOrderResult.
                // Its namespace is that of the result's type, or the interface's when the type is
                // a primitive.
                const QString returnName = op.name + QStringLiteral("Result");
                const Resolved& r = resolved_.at(&op.resultElement);
                interfaces_.RegisterMethodInfo(i.name, op.name, formatExternalInfo({{QStringLiteral("ReturnName"), returnName}}));
                interfaces_.RegisterParamInfo(i.name, op.name, returnName, Optional | Nillable,
                                              formatExternalInfo({{QStringLiteral("Namespace"), r.decl ? r.decl->ns : i.ns}}));
                continue;
            }
            // Under the other rules a parameter is registered only when it states something beyond
            // Out: an attribute set or cleared, or an item name.
            for (const ElementDecl& p : op.params)
                if ((p.set & ~Out) || p.cleared || !p.itemsNamed.isEmpty())
                    interfaces_.RegisterParamInfo(i.name, op.name, p.name, p.set & ~Out & ~p.cleared, itemInfo(p.itemsNamed));
            const ElementDecl& result = op.resultElement;
            // Without a stated name the result keeps "return" and nothing more is registered for
            // it.
            if (result.name.isEmpty()) continue;
            interfaces_.RegisterMethodInfo(i.name, op.name, formatExternalInfo({{QStringLiteral("ReturnName"), result.name}}));
            interfaces_.RegisterParamInfo(i.name, op.name, result.name, result.set & ~result.cleared, itemInfo(result.itemsNamed));
        }
    }

    void registerType(TypeDecl& t) {
        std::unique_ptr<TypeInfo>& data = infos_.at(&t);
        // The XML name is passed on only where it differs from the class name: class Order2 for
        // Order passes "Order", class Order passes an empty string.
        const QString external = t.className == t.xmlName ? QString() : t.xmlName;
        if (!isRecord(t)) {
            classes_.RegisterXSInfo(std::move(data), t.ns, t.className, external);
            return;
        }
        // Moving the pointer leaves the entry in infos_ null, while the elements of other types go
        // on pointing to the same object. The returned reference is used for the item names below,
        // which are attached to the data class and not to its twin.
        const TypeInfo& registered = classes_.RegisterXSClass(std::move(data), t.ns, t.className, external);
        if (const auto twin = twins_.find(&t); twin != twins_.end())
            classes_.RegisterXSClass(std::move(twin->second), t.ns, t.elementClassName,
                                     t.elementClassName == t.xmlName ? QString() : t.xmlName);
        for (const ElementDecl& e : t.elements) {
            const Resolved& r = resolved_.at(&e);
            if (r.kind != XSKind::List) continue;
            // Logistics records fall back on the item type's XML name, so a list of Order has
            // items named Order. Under other rules an item name is registered only when stated.
            const QString itemName = t.rules == Rules::Logistics && e.itemsNamed.isEmpty() ? defaultItemName(r) : e.itemsNamed;
            if (!itemName.isEmpty()) classes_.RegisterExternalPropName(registered, e.name, itemInfo(itemName));
        }
    }

    Model& model_;
    TInvokableClassRegistry& interfaces_;
    TRemotableClassRegistry& classes_;
    QHash<QString, std::vector<TypeDecl*>> byName_;  // in declaration order
    // Covers type elements, parameters and results, keyed by address, so the vectors that hold
    // them must not change after resolution.
    std::unordered_map<const ElementDecl*, Resolved> resolved_;
    std::unordered_map<const TypeDecl*, Resolved> listItems_;
    std::map<std::pair<int, const TypeDecl*>, TypeDecl*> listsByItem_;  // the first list type of each item
    std::unordered_set<const TypeDecl*> reachable_;
    std::unordered_map<const TypeDecl*, std::unique_ptr<TypeInfo>> infos_;
    // Element classes of the reachable twin types; other types have no entry.
    std::unordered_map<const TypeDecl*, std::unique_ptr<TypeInfo>> twins_;
};

}  // namespace

ContractReader::ContractReader(ContractEnvironment environment)
    : environment_(std::move(environment)), libraries_(std::make_unique<LibraryCache>()) {}

// Defined here because unique_ptr needs the complete LibraryCache type to delete it.
ContractReader::~ContractReader() = default;

// A parse error is thrown before either registry is touched. Using one reader for several units
// lets them share the libraries already read.
void ContractReader::registerUnit(const QString& text, TInvokableClassRegistry& interfaces,
                                  TRemotableClassRegistry& classes) {
    Model model = parse(text, environment_, *libraries_);
    Builder(model, interfaces, classes).run();
}

// The reader, and with it the library cache, lasts for this one call, so a series of units with
// common includes is better served by a single ContractReader.
void registerContractUnit(const QString& text, const ContractEnvironment& environment,
                          TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes) {
    ContractReader(environment).registerUnit(text, interfaces, classes);
}

}  // namespace platform::soap
