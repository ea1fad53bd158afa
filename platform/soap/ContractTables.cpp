/*
 * Turns registered contract units into a flat array of numbers plus a pool of texts, and turns
 * such an array back into registrations. addUnit walks a unit's types and interfaces and appends
 * their numbers, and source() prints the result as C++ arrays. TableReader walks the same numbers
 * with one cursor, so what the writer puts must be read in the same order, and a change to one
 * side needs the same change to the other. Marker hosts stay in the pooled texts and give way to
 * the hosts of the settings when a text is read.
 */
#include "platform/soap/ContractTables.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ExternalInfo.h"
#include "platform/soap/InvRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/RemClassRegistry.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

// Layout of the numbers (a text is the index of a text in the pool, a type the index of a type
// within its unit or -1):
//   hosts: count, then (marker text, key text, vendor 0|1)
//   marked texts: count, then (text, host) for each host marker a text holds
//   units: count, then per unit: length of the rest of the unit, name text,
//          host count, host indexes, type count, types, interface count, interfaces
//   type: kind, unit, class name, XML name, namespace (texts), data class (type), item kind,
//         item type (type), value count, value texts, element count, elements,
//         item-name count, (element text, item name text)
//   element: name text, kind, type, item kind, item type, attributes
//   interface: unit, name, namespace, encoding, action (texts), invoke options, operation count,
//              operations
//   operation: name text, parameters (a type), has result 0|1, result (an element),
//              registration count, (name text, attributes, namespace text, item name text)

namespace platform::soap {

// Key abc with vendor false gives the host abc.soap-root.invalid. The top-level domain .invalid is
// reserved, so a marker cannot coincide with a real host. The pattern in State::text must match
// this form, and does so only for keys of letters, digits, underscores and hyphens.
QString markerHost(const QString& key, bool vendor) {
    return QStringLiteral("http://%1.%2.invalid").arg(key, vendor ? u"soap-vendor" : u"soap-root");
}

namespace {

const QString& itemNameKey() {
    static const QString key = QStringLiteral("ArrayItemName");
    return key;
}

}  // namespace

// --- writing at build time ------------------------------------------------------------------------

struct ContractTableWriter::State {
    std::vector<std::int32_t> hosts;  // (marker text, key text, vendor) triples
    QStringList texts;
    QHash<QString, int> textIndex;
    QStringList hostMarkers;
    std::vector<std::int32_t> marked;  // (text, host) pairs
    // Texts whose pairs are already in marked. The pairs serve the whole table, so they are
    // written once however many units use the text.
    QSet<int> markedTexts;
    int unitCount = 0;
    std::vector<std::int32_t> units;

    // The unit being written.
    std::vector<std::int32_t> unit;
    // The hosts the current unit needs, without duplicates. They are written ahead of the unit's
    // types so that the reader can resolve them before it meets a text that holds one.
    QList<int> unitHosts;
    // Positions in the registry's list of types, filled before the first type is written, so that
    // a type may refer to itself or to a later one.
    QHash<const TypeInfo*, int> typeIndex;

    void put(std::int32_t n) { unit.push_back(n); }

    // Writes the pool index of a text and notes the hosts it depends on. The host joins unitHosts
    // even when an earlier unit brought the text, because a unit may be loaded without the others.
    // If units A and B share a namespace, both list its host, but only A adds the (text, host)
    // pair.
    void text(const QString& s) {
        static const QRegularExpression marker(QStringLiteral(R"re(http://([A-Za-z0-9_-]+)\.soap-(root|vendor)\.invalid)re"));
        const int index = textOf(s);
        // Asked before the loop, which adds the index itself: a text with two different markers
        // must still get both pairs.
        const bool known = markedTexts.contains(index);
        for (auto m = marker.globalMatch(s); m.hasNext();) {
            const int host = hostOf(m.next());
            if (!unitHosts.contains(host)) unitHosts << host;
            if (known) continue;
            markedTexts.insert(index);
            marked.push_back(index);
            marked.push_back(host);
        }
        put(index);
    }

    // Returns the index of a marker and adds it on first sight. Marker and key go through textOf,
    // not text, so they enter the pool without becoming numbers of the current unit.
    int hostOf(const QRegularExpressionMatch& found) {
        const int host = int(hostMarkers.indexOf(found.captured(0)));
        if (host >= 0) return host;
        hostMarkers << found.captured(0);
        hosts.push_back(textOf(found.captured(0)));
        hosts.push_back(textOf(found.captured(1)));
        hosts.push_back(found.captured(2) == u"vendor");
        return int(hostMarkers.size() - 1);
    }

    int textOf(const QString& s) {
        if (const auto found = textIndex.constFind(s); found != textIndex.cend()) return *found;
        // The pool separates its texts by NUL, so a NUL inside one would split it at load and
        // shift the index of the texts after it.
        if (s.contains(QChar(0))) throw Exception(QStringLiteral("A contract text holds a NUL character"));
        const int index = int(textIndex.size());
        textIndex.insert(s, index);
        texts << s;
        return index;
    }

    void type(const TypeInfo* t) {
        if (!t) return put(-1);
        const auto found = typeIndex.constFind(t);
        if (found == typeIndex.cend()) throw Exception(QStringLiteral("%1 refers to a type of another unit").arg(t->className));
        put(*found);
    }

    void element(const ElementInfo& e) {
        text(e.name);
        put(int(e.kind));
        type(e.type);
        put(int(e.itemKind));
        type(e.itemType);
        put(std::int32_t(e.attributes));
    }

    // A parameter type comes with a null registry and so gets an item-name count of 0; the reader
    // refuses any other count there.
    void typeInfo(const TypeInfo& t, const TRemotableClassRegistry* classes) {
        put(int(t.kind));
        text(t.unit);
        text(t.className);
        text(t.xmlName);
        text(t.ns);
        type(t.dataClass);
        put(int(t.itemKind));
        type(t.itemType);
        put(int(t.values.size()));
        for (const QString& v : t.values) text(v);
        put(int(t.elements.size()));
        for (const ElementInfo& e : t.elements) element(e);
        std::vector<std::pair<QString, QString>> itemNames;
        if (classes && !t.dataClass)
            for (const ElementInfo& e : t.elements)
                if (const QString name = classes->arrayItemName(t, e.name); !name.isEmpty()) itemNames.emplace_back(e.name, name);
        put(int(itemNames.size()));
        for (const auto& [element, name] : itemNames) {
            text(element);
            text(name);
        }
    }

    void interface(const InterfaceInfo& i) {
        text(i.unit);
        text(i.name);
        text(i.ns);
        text(i.encoding);
        text(i.soapAction);
        put(std::int32_t(i.invokeOptions));
        put(int(i.operations.size()));
        for (const OperationInfo& op : i.operations) {
            text(op.name);
            typeInfo(op.parameters, nullptr);
            put(op.hasResult);
            // Written even when there is no result, so that an operation keeps one layout whatever
            // hasResult says.
            element(op.result);
            put(int(op.registeredParams.size()));
            for (const ParamRegistration& r : op.registeredParams) {
                text(r.name);
                put(std::int32_t(r.attributes));
                text(r.ns);
                text(r.arrayItemName);
            }
        }
    }
};

ContractTableWriter::ContractTableWriter() : state_(std::make_unique<State>()) {}
ContractTableWriter::~ContractTableWriter() = default;

void ContractTableWriter::addUnit(const QString& unit, const TInvokableClassRegistry& interfaces,
                                  const TRemotableClassRegistry& classes) {
    State& s = *state_;
    s.unit.clear();
    s.unitHosts.clear();
    s.typeIndex.clear();
    for (const auto& t : classes.types()) s.typeIndex.insert(t.get(), int(s.typeIndex.size()));
    s.put(int(classes.types().size()));
    for (const auto& t : classes.types()) s.typeInfo(*t, &classes);
    s.put(int(interfaces.interfaces().size()));
    for (const auto& i : interfaces.interfaces()) s.interface(*i);

    // The head is made after the body because unitHosts is complete only once the texts are
    // written. The name goes through textOf, since the reader compares it before it resolves a
    // host. Nothing reaches units if writing the body throws.
    std::vector<std::int32_t> head{s.textOf(unit), std::int32_t(s.unitHosts.size())};
    head.insert(head.end(), s.unitHosts.begin(), s.unitHosts.end());
    // The length leaves itself out. One host and 40 body numbers make a head of 3 (name, count,
    // host) and a length of 43, which leads from the number after the length to the next unit.
    s.units.push_back(std::int32_t(head.size() + s.unit.size()));
    s.units.insert(s.units.end(), head.begin(), head.end());
    s.units.insert(s.units.end(), s.unit.begin(), s.unit.end());
    ++s.unitCount;
}

QByteArray ContractTableWriter::source(const char* name) const {
    const State& s = *state_;
    std::vector<std::int32_t> numbers{std::int32_t(s.hostMarkers.size())};
    numbers.insert(numbers.end(), s.hosts.begin(), s.hosts.end());
    numbers.push_back(std::int32_t(s.marked.size() / 2));
    numbers.insert(numbers.end(), s.marked.begin(), s.marked.end());
    numbers.push_back(s.unitCount);
    numbers.insert(numbers.end(), s.units.begin(), s.units.end());

    QByteArray out = "// Made at build time from services/*.soap by the contract reader (platform/soap/ContractTables.h).\n"
                     "#include \"platform/soap/ContractTables.h\"\n\nnamespace {\n\nconst std::int32_t kNumbers[] = {";
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i % 20 ? " " : "\n    ") + QByteArray::number(numbers[i]) + ',';
    out += "\n};\n\nconst char16_t kTexts[] =";
    for (const QString& text : s.texts) {
        out += "\n    u\"";
        for (const uint c : text.toUcs4()) {
            // The question mark is escaped so that two in a row cannot begin a trigraph. An octal
            // escape takes at most three digits, so padding to three keeps a following digit out
            // of it: a quote followed by 1 becomes \0421, which reads as \042 and then 1.
            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') out += char(c);
            else if (c < 0x80) out += '\\' + QByteArray::number(c, 8).rightJustified(3, '0');
            else out += "\\U" + QByteArray::number(c, 16).rightJustified(8, '0');
        }
        // Adjacent literals join into one array, in which an empty text is a lone NUL and still
        // takes an index. The literal's own terminator comes on top of these, and the size written
        // below leaves it out.
        out += "\\000\"";
    }
    out += ";\n\n}  // namespace\n\nextern const platform::soap::ContractTables " + QByteArray(name) +
           "{kNumbers, sizeof(kNumbers) / sizeof(kNumbers[0]), kTexts, sizeof(kTexts) / sizeof(kTexts[0]) - 1};\n";
    return out;
}

// --- registering at load --------------------------------------------------------------------------

namespace {

// A cursor for a single pass: the constructor consumes the hosts and marked texts, and
// registerUnits goes on from there. It keeps references to both constructor arguments, which must
// outlive it.
class TableReader {
public:
    TableReader(const ContractTables& tables, const TableRegistration& how) : tables_(tables), how_(how) {
        // The texts stay in the library's read-only data, as its string literals do.
        const char16_t* const end = tables.texts + tables.textsSize;
        for (const char16_t* at = tables.texts; at < end;) {
            const char16_t* const stop = std::find(at, end, u'\0');
            texts_.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(at), stop - at));
            at = stop + 1;
        }
        expanded_.resize(texts_.size());
        markers_.resize(texts_.size());
        check(tables.numberCount > 0);
        const int hosts = next();
        // Strictly less, because another count follows the triples: with 2 hosts the cursor stands
        // at 1, the triples fill 1 to 6, and index 7 must still exist.
        check(at_ + 3 * std::size_t(hosts) < tables.numberCount);
        for (int i = 0; i < hosts; ++i) {
            Host& h = hosts_.emplace_back();
            h.marker = texts_.at(std::size_t(next()));
            h.key = texts_.at(std::size_t(next()));
            h.vendor = next() != 0;
        }
        const int marked = next();
        check(at_ + 2 * std::size_t(marked) < tables.numberCount);
        for (int i = 0; i < marked; ++i) {
            const std::size_t text = std::size_t(next());
            markers_.at(text).push_back(next());
        }
    }

    int registerUnits(TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes) {
        int registered = 0;
        const int units = next();
        for (int u = 0; u < units; ++u) {
            check(at_ < tables_.numberCount);
            const std::size_t length = std::size_t(next());
            // Fixed before the rest of the unit is read, so that a unit that is skipped or fails
            // midway can be left and the cursor set to the next one.
            const std::size_t end = at_ + length;
            check(end <= tables_.numberCount);
            // Taken straight from the pool instead of through text(), which would need the unit's
            // hosts resolved.
            const QString& unit = texts_.at(std::size_t(next()));
            if ((how_.only && unit != QLatin1String(how_.only)) || (how_.skip && how_.skip(unit))) {
                at_ = end;
                continue;
            }
            try {
                registerUnit(unit, interfaces, classes);
                check(at_ == end);
                ++registered;
            } catch (const Exception& e) {
                // Without a callback the exception ends the run; units registered before this one
                // stay registered.
                if (!how_.failed) throw;
                how_.failed(unit, e.message());
            }
            at_ = end;
        }
        return registered;
    }

private:
    struct Host {
        QString marker;
        QString key;
        bool vendor = false;
        std::optional<QString> value;
    };

    // Units are checked as a whole (registerUnits): within one, the numbers are read unchecked.
    std::int32_t next() { return tables_.numbers[at_++]; }

    void check(bool good) const {
        if (!good) throw Exception(QStringLiteral("The contract tables do not have the form their reader expects"));
    }

    // Texts that hold marker hosts get the hosts of the settings; the unit's hosts are resolved first.
    const QString& text() {
        // The at() below also covers the plain subscripts, since the three vectors have the same
        // size. A marker followed by /orders becomes the configured host followed by /orders, and
        // the result is kept for later units. Each host must have its value by now, because the
        // optional is read without a test.
        const std::size_t index = std::size_t(next());
        if (markers_.at(index).empty()) return texts_[index];
        if (!expanded_[index]) {
            QString s = texts_[index];
            for (const int host : markers_[index]) s.replace(hosts_.at(std::size_t(host)).marker, *hosts_[std::size_t(host)].value);
            expanded_[index] = s;
        }
        return *expanded_[index];
    }

    // Looks a host up once. If the lookup throws, value stays empty, and the next unit that lists
    // this host tries again.
    void resolveHost(Host& h) {
        if (h.value) return;
        h.value = h.vendor ? how_.vendorHost(h.key) : ns::RootHost(h.key);
    }

    TypeInfo* type(const std::vector<std::unique_ptr<TypeInfo>>& types) {
        const int index = next();
        return index < 0 ? nullptr : types.at(std::size_t(index)).get();
    }

    ElementInfo element(const std::vector<std::unique_ptr<TypeInfo>>& types) {
        ElementInfo e;
        e.name = text();
        e.kind = XSKind(next());
        e.type = type(types);
        e.itemKind = XSKind(next());
        e.itemType = type(types);
        e.attributes = unsigned(next());
        return e;
    }

    // Fills an existing object rather than returning a new one, because other types may already
    // point to it. A null itemNames marks a parameter type.
    void typeInfo(TypeInfo& t, const std::vector<std::unique_ptr<TypeInfo>>& types,
                  std::vector<std::pair<QString, QString>>* itemNames) {
        t.kind = TypeKind(next());
        t.unit = text();
        t.className = text();
        t.xmlName = text();
        t.ns = text();
        t.dataClass = type(types);
        t.itemKind = XSKind(next());
        t.itemType = type(types);
        const int values = next();
        if (values) t.values.reserve(values);
        for (int i = 0; i < values; ++i) t.values << text();
        const int elements = next();
        t.elements.reserve(std::size_t(elements));
        for (int i = 0; i < elements; ++i) t.elements.push_back(element(types));
        const int names = next();
        if (names && !itemNames) throw Exception(QStringLiteral("The contract tables give item names to parameters"));
        for (int i = 0; i < names; ++i) {
            // Read in a statement of its own: the order in which call arguments are evaluated is
            // not fixed, and the table holds the element before its item name.
            const QString& element = text();
            itemNames->emplace_back(element, text());
        }
    }

    // Reads the whole unit into local objects first and registers afterwards, so an exception
    // while reading leaves both registries untouched.
    void registerUnit(const QString& unit, TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes) {
        const int hosts = next();
        for (int i = 0; i < hosts; ++i) resolveHost(hosts_.at(std::size_t(next())));

        std::vector<std::unique_ptr<TypeInfo>> types(static_cast<std::size_t>(next()));
        // The objects exist before the first one is filled, so an index may point to a later type.
        // Moving a unique_ptr later does not change the object's address, so these pointers still
        // lead to the same types.
        for (auto& t : types) t = std::make_unique<TypeInfo>();
        std::vector<std::vector<std::pair<QString, QString>>> itemNames(types.size());
        for (std::size_t i = 0; i < types.size(); ++i) typeInfo(*types[i], types, &itemNames[i]);

        struct Interface {
            std::unique_ptr<InterfaceInfo> info;
            QString ns, encoding, action;
            unsigned options;
        };
        std::vector<Interface> intfs(static_cast<std::size_t>(next()));
        for (Interface& i : intfs) {
            i.info = std::make_unique<InterfaceInfo>();
            i.info->unit = text();
            i.info->name = text();
            i.ns = text();
            i.encoding = text();
            i.action = text();
            i.options = unsigned(next());
            i.info->operations.resize(std::size_t(next()));
            for (OperationInfo& op : i.info->operations) {
                op.name = text();
                typeInfo(op.parameters, types, nullptr);
                op.hasResult = next() != 0;
                op.result = element(types);
                op.registeredParams.resize(std::size_t(next()));
                for (ParamRegistration& r : op.registeredParams) {
                    r.name = text();
                    r.attributes = unsigned(next());
                    r.ns = text();
                    r.arrayItemName = text();
                }
            }
            if (interfaces.contains(i.info->name))
                throw Exception(QStringLiteral("%1: interface %2 is already registered").arg(unit, i.info->name));
        }

        // Everything is read; from here on the registrations cannot fail half-way.
        for (Interface& i : intfs) {
            // Copied because info is empty after the move, while the next calls still need the
            // name. The type loop below copies for the same reason.
            const QString name = i.info->name;
            interfaces.RegisterInterface(std::move(i.info), i.ns, i.encoding);
            interfaces.RegisterDefaultSOAPAction(name, i.action);
            if (i.options) interfaces.RegisterInvokeOptions(name, i.options);
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            const QString ns = types[i]->ns, className = types[i]->className;
            // An empty external name stands for an XML name equal to the class name: class TOrder
            // with XML name Order passes Order, class Order with XML name Order passes an empty
            // text.
            const QString external = types[i]->xmlName == className ? QString() : types[i]->xmlName;
            const TypeInfo& registered = types[i]->isComplex()
                                             ? classes.RegisterXSClass(std::move(types[i]), ns, className, external)
                                             : classes.RegisterXSInfo(std::move(types[i]), ns, className, external);
            for (const auto& [element, name] : itemNames[i])
                classes.RegisterExternalPropName(registered, element, ExternalInfo{{itemNameKey(), name}});
        }
    }

    const ContractTables& tables_;
    const TableRegistration& how_;
    std::size_t at_ = 0;
    std::vector<QString> texts_;
    std::vector<std::vector<int>> markers_;  // the hosts of each text that holds markers
    std::vector<std::optional<QString>> expanded_;
    std::vector<Host> hosts_;
};

}  // namespace

// Strings made with fromRawData point into tables.texts instead of owning a copy, so that array
// must stay loaded as long as registered data uses them, well beyond this call.
int registerContractTables(const ContractTables& tables, const TableRegistration& how,
                           TInvokableClassRegistry& interfaces, TRemotableClassRegistry& classes) {
    return TableReader(tables, how).registerUnits(interfaces, classes);
}

}  // namespace platform::soap
