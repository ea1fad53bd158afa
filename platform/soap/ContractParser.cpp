/*
 * Turns the text of a contract unit into a Model. The text is cut into statements, and a Parser
 * dispatches each on its first word. Order matters: rules, Namespace and label statements set
 * state that later declarations use, and the latest interface or wrappers statement decides how
 * table rows are read. An include runs a nested Parser on the library, caches the outcome and
 * copies its types and labels into the including unit. Named types stay unresolved references, and
 * input that fits no form raises an Exception with file and line.
 */
#include "platform/soap/ContractParser.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/Namespaces.h"

#include <QHash>
#include <QRegularExpression>

namespace platform::soap::contract {

namespace {

// line is the 1-based number of the statement's first line, so an error in a continuation line is
// reported where the statement starts.
struct Statement {
    QString text;
    int line;
};

// Statements of a text: comments dropped, continuation lines joined, backticks removed.
std::vector<Statement> statementsOf(const QString& text) {
    std::vector<Statement> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(u'\r');
        line.remove(u'`');
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        // An indented line continues the statement before it, even across blank or comment lines:
        // "record A:" followed by "  Id int." becomes "record A: Id int.". Declarations and table
        // rows therefore have to start in the first column.
        if (line.front().isSpace() && !out.empty())
            out.back().text += u' ' + trimmed;
        else
            out.push_back({trimmed, static_cast<int>(i + 1)});
    }
    return out;
}

// Parts of s between separators that are outside quotes, parentheses and brackets.
QStringList splitTop(const QString& s, QChar separator) {
    QStringList parts;
    qsizetype start = 0;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Brackets inside quotes do not count towards the depth, so a quoted value may hold an
        // unbalanced one.
        if (c == u'"') quoted = !quoted;
        else if (!quoted && (c == u'(' || c == u'[')) ++depth;
        else if (!quoted && (c == u')' || c == u']')) --depth;
        else if (c == separator && !quoted && depth == 0) {
            parts << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << s.mid(start).trimmed();
    return parts;
}

qsizetype indexOfTop(const QString& s, QChar separator) {
    const QStringList parts = splitTop(s, separator);
    return parts.size() > 1 ? parts.front().size() : -1;
}

// A type name: a letter or "_", then letters, digits, "_" and ".".
bool isIdentifier(const QString& s) {
    if (s.isEmpty() || !(s.front().isLetter() || s.front() == u'_')) return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; });
}

bool isQuoted(const QString& s) { return s.size() >= 2 && s.front() == u'"' && s.back() == u'"'; }

// Trims first, so that blanks after the period do not hide it, and removes a single period at
// most.
QString withoutFinalPeriod(QString s) {
    s = s.trimmed();
    if (s.endsWith(u'.')) s.chop(1);
    return s.trimmed();
}

// Spellings are case-sensitive and are looked up before named types, so a declared type with one
// of these names cannot be referred to. Keys of two words work because typeOf receives the whole
// type text, not its first word.
const QHash<QString, XSKind>& primitives() {
    static const QHash<QString, XSKind> map{
        {QStringLiteral("string"), XSKind::String},       {QStringLiteral("int"), XSKind::Int},
        {QStringLiteral("long"), XSKind::Long},           {QStringLiteral("smallint"), XSKind::SmallInt},
        {QStringLiteral("byte"), XSKind::Byte},           {QStringLiteral("double"), XSKind::Double},
        {QStringLiteral("boolean"), XSKind::Boolean},     {QStringLiteral("decimal"), XSKind::Decimal},
        {QStringLiteral("dateTime"), XSKind::DateTime},   {QStringLiteral("anyType"), XSKind::AnyType},
        {QStringLiteral("byte stream"), XSKind::ByteStream}, {QStringLiteral("XML document"), XSKind::XmlDocument},
    };
    return map;
}

// Reads one text. A nested Parser for a library shares the environment, the library cache and the
// inclusion chain, but has its own model, labels, rules and namespace, so a library neither sees
// nor changes the settings of the text that includes it.
class Parser {
public:
    // including: the libraries whose reading includes this text, outermost first.
    Parser(const ContractEnvironment& environment, Model& model, LibraryCache& libraries, QStringList& including)
        : env_(environment), model_(model), libraries_(libraries), including_(including) {}

    void read(const QString& text, const QString& file, bool included) {
        file_ = file;
        included_ = included;
        for (const Statement& s : statementsOf(text)) {
            // Set before the statement is handled, because fail and the new declarations take
            // their line from here.
            line_ = s.line;
            statement(s.text);
        }
    }

private:
    [[noreturn]] void fail(const QString& message) const {
        throw Exception(QStringLiteral("%1, line %2: %3").arg(file_).arg(line_).arg(message));
    }

    static QString firstWord(const QString& s) {
        const qsizetype space = s.indexOf(u' ');
        return space < 0 ? s : s.left(space);
    }
    static QString rest(const QString& s) {
        const qsizetype space = s.indexOf(u' ');
        return space < 0 ? QString() : s.mid(space + 1).trimmed();
    }

    void statement(const QString& s) {
        const QString word = firstWord(s);
        // Rows are recognised by their first character, as a row such as "|A|B|" has no blank
        // after the bar and its first word would match nothing below.
        if (s.startsWith(u'|')) return row(s);
        if (word == u"unit") return unit(rest(s));
        // Accepted without effect: a library is known by the name in the include statement.
        if (word == u"library") return;
        if (word == u"include") return include(withoutFinalPeriod(rest(s)));
        if (word == u"rules") return rules(withoutFinalPeriod(rest(s)));
        if (word == u"label") return label(rest(s));
        if (word == u"Namespace") {
            QString label = rest(s);
            if (label.endsWith(u':')) label.chop(1);
            currentNs_ = namespaceOf(label);
            // Ends the table context, so a row after a Namespace statement is an error until
            // another interface or wrappers statement.
            block_ = Block::None;
            return;
        }
        if (word == u"wrappers") {
            block_ = Block::Wrappers;
            return;
        }
        if (word == u"interface") return interface(s);
        // A list bullet and the word record mean the same; the body then decides between a record
        // and an enumeration.
        if (word == u"-" || word == u"record") return recordOrEnum(rest(s), false);
        if (word == u"enum") return recordOrEnum(rest(s), true);
        if (word == u"list") return listType(withoutFinalPeriod(s));
        if (word == u"text") return textType(withoutFinalPeriod(rest(s)));
        fail(QStringLiteral("unknown statement \"%1\"").arg(word));
    }

    // Refused in libraries and once a name is set. An empty name passes here and is caught at the
    // end of parse. From here on errors carry the unit's name instead of the initial one.
    void unit(const QString& name) {
        if (included_ || !model_.unit.isEmpty()) fail(QStringLiteral("a unit statement must open the unit's own file"));
        model_.unit = name;
        file_ = name;
    }

    void include(const QString& name) {
        // A library enters the cache after it was read completely, so one that is still being read
        // is not found here and reaches the inclusion check. With A including B and B including A,
        // the chain holds A and B when A is asked for again.
        if (!libraries_.contains(name)) {
            // A library that includes itself, directly or not, would be read forever.
            if (including_.contains(name)) fail(QStringLiteral("library %1 includes itself").arg(name));
            including_.append(name);
            // A separate model keeps the library's own types apart from the includer's, so that
            // they can be cached alone.
            Model model;
            Parser parser(env_, model, libraries_, including_);
            parser.read(env_.source(name), name, true);
            // The chain lists just the libraries being read now; left in it, a name would mark a
            // finished library as still open.
            including_.removeLast();
            if (!model.interfaces.empty()) fail(QStringLiteral("library %1 declares interfaces").arg(name));
            // The types and labels include those the library took over from its own includes, so
            // the includer gets nested libraries with one copy.
            libraries_.insert(name, Library{{model.types.begin(), model.types.end()}, parser.labels_});
        }
        const Library& library = libraries_[name];
        model_.types.insert(model_.types.end(), library.types.begin(), library.types.end());
        // A label the library also defines replaces the one declared here before the include; a
        // label statement after the include replaces the library's.
        labels_.insert(library.labels);
    }

    // Applies to the types and interfaces that follow; those already declared, and the ones copied
    // from a library, keep the rules stamped on them.
    void rules(const QString& name) {
        if (name == u"logistics") rules_ = Rules::Logistics;
        else if (name == u"declared") rules_ = Rules::Declared;
        else if (name == u"plain") rules_ = Rules::Plain;
        else fail(QStringLiteral("unknown rules \"%1\"").arg(name));
    }

    void label(const QString& s) {
        // Splits at the first "=", so a quoted namespace may contain further ones.
        const qsizetype eq = s.indexOf(u'=');
        if (eq < 0) fail(QStringLiteral("a label needs \"= namespace\""));
        labels_.insert(s.left(eq).trimmed(), namespaceOf(s.mid(eq + 1).trimmed()));
    }

    // Tried in this order: quoted text taken literally, "default", a vendor path, a declared
    // label, then the built-in label rule. Declared labels thus win over ns::ofLabel, but a label
    // called "default" is out of reach.
    QString namespaceOf(const QString& expression) {
        const QString e = expression.trimmed();
        if (isQuoted(e)) return e.mid(1, e.size() - 2);
        if (e == u"default") return ns::DefaultService();
        if (e.startsWith(QStringLiteral("vendor "))) {
            const QString key = firstWord(rest(e));
            // For vendor KEY "/path" the first rest leaves KEY "/path" and the second leaves
            // "/path" with its quotes, which are stripped below before the host is put in front.
            const QString path = rest(rest(e));
            if (key.isEmpty() || !isQuoted(path)) fail(QStringLiteral("write a vendor namespace as vendor KEY \"path\""));
            return env_.vendorHost(key) + path.mid(1, path.size() - 2);
        }
        if (e.isEmpty() || e.contains(u' ')) fail(QStringLiteral("\"%1\" is not a namespace").arg(e));
        return labels_.contains(e) ? labels_.value(e) : ns::ofLabel(e);
    }

    // Takes the parenthesised groups out of text: "(in LABEL)" gives the namespace, any other
    // group attributes.
    QString takeGroups(QString text, QString* ns, QStringList* attributes) {
        if (!text.contains(u'(')) return text.simplified();
        // The pattern matches a group without parentheses inside, so nested groups are taken from
        // the inside out. Each round removes what it matched, which makes the loop end.
        static const QRegularExpression group(QStringLiteral(R"re(\(([^()]*)\))re"));
        for (QRegularExpressionMatch m = group.match(text); m.hasMatch(); m = group.match(text)) {
            const QString inner = m.captured(1).trimmed();
            // With several "(in ...)" groups the last one read counts. A caller that passes no
            // attribute list accepts no other kind of group.
            if (inner.startsWith(QStringLiteral("in "))) *ns = namespaceOf(inner.mid(3));
            else if (attributes) *attributes << splitTop(inner, u',');
            else fail(QStringLiteral("unexpected \"(%1)\"").arg(inner));
            text.remove(m.capturedStart(), m.capturedLength());
        }
        // Simplifying closes the gap a removed group leaves: "Id (in X) int" becomes "Id int".
        return text.simplified();
    }

    // The list prefix is peeled off and the rest read by the same method: "list of int" gives the
    // primitive Int with list set. The flag is a single bool, so a second level could not be
    // represented and is refused.
    TypeRef typeOf(const QString& text, const QString& ns) {
        if (text.startsWith(QStringLiteral("list of "))) {
            TypeRef item = typeOf(text.mid(8).trimmed(), ns);
            if (item.list) fail(QStringLiteral("a list of lists cannot travel"));
            item.list = true;
            return item;
        }
        TypeRef ref;
        if (const auto primitive = primitives().constFind(text); primitive != primitives().cend()) {
            ref.primitive = *primitive;
            return ref;
        }
        if (!isIdentifier(text)) fail(QStringLiteral("\"%1\" is not a type").arg(text));
        ref.named = true;
        ref.name = text;
        // Stays empty when the type was written without "(in ...)"; the namespace of the declaring
        // type is not filled in here.
        ref.ns = ns;
        return ref;
    }

    TypeRef typeWithGroups(const QString& text) {
        QString ns;
        const QString type = takeGroups(text, &ns, nullptr);
        return typeOf(type, ns);
    }

    // Flags stated and flags stated away go into separate masks, so an attribute that was not
    // mentioned stays distinguishable: "required" marks Optional in cleared, while silence leaves
    // both masks alone. Empty text is accepted because splitting an empty list yields one empty
    // part.
    void attribute(ElementDecl& e, const QString& text) {
        const QString a = text.simplified();
        if (a.isEmpty()) return;
        if (a == u"nullable") e.nullable = true;
        else if (a == u"required") e.cleared |= Optional;
        else if (a == u"optional") e.set |= Optional;
        else if (a == u"nillable") e.set |= Nillable;
        else if (a == u"not nillable") e.cleared |= Nillable;
        else if (a == u"unqualified") e.set |= Unqualified;
        else if (a == u"unbounded") e.set |= Unbounded;
        else if (a == u"reference" || a == u"schema reference") e.set |= Reference;
        else if (a == u"out") e.set |= Out;
        else if (a.startsWith(QStringLiteral("items named ")) && isQuoted(a.mid(12))) e.itemsNamed = a.mid(13, a.size() - 14);
        else fail(QStringLiteral("unknown attribute \"%1\"").arg(a));
    }

    // "NAME TYPE, attribute, ... (attribute, ...)"
    ElementDecl element(const QString& text) {
        // In "Id int (optional, nillable), unbounded" the comma inside the parentheses does not
        // split. The first part gives the head "Id int" and two attributes, and "unbounded" is
        // added from the remaining parts.
        QStringList parts = splitTop(text, u',');
        QString ns;
        QStringList attributes;
        const QString head = takeGroups(parts.takeFirst(), &ns, &attributes);
        ElementDecl e;
        e.line = line_;
        e.name = firstWord(head);
        // Everything after the name is the type, so "Data byte stream" keeps its type of two
        // words.
        const QString type = rest(head);
        if (e.name.isEmpty() || type.isEmpty()) fail(QStringLiteral("\"%1\" needs a name and a type").arg(text));
        e.type = typeOf(type, ns);
        for (const QString& a : attributes + parts) attribute(e, a);
        return e;
    }

    std::vector<ElementDecl> elements(const QString& text) {
        std::vector<ElementDecl> out;
        // An empty cell or body counts as "none"; a trailing ";" is harmless too, since empty
        // parts are skipped below.
        if (text == u"none" || text.isEmpty()) return out;
        for (const QString& part : splitTop(text, u';'))
            if (!part.isEmpty()) out.push_back(element(part));
        return out;
    }

    // Creates the declaration and stamps it with the rules, origin and line in force. The returned
    // reference stays valid while more types are appended, because the model keeps them in a
    // deque. For an included type the line counts within the library's text.
    TypeDecl& add(DeclKind kind, const QString& xmlName, const QString& ns) {
        if (xmlName.isEmpty()) fail(QStringLiteral("a type needs a name"));
        TypeDecl& t = model_.types.emplace_back();
        t.kind = kind;
        t.xmlName = xmlName;
        t.ns = ns;
        t.rules = rules_;
        t.included = included_;
        t.line = line_;
        return t;
    }

    QString requireNamespace() const {
        if (currentNs_.isEmpty()) fail(QStringLiteral("declare the Namespace first"));
        return currentNs_;
    }

    void options(TypeDecl& t, const QString& text) {
        for (const QString& option : splitTop(text, u',')) {
            if (option.isEmpty()) continue;
            if (option == u"declared order") t.declaredOrder = true;
            else if (option == u"twin") t.twin = true;
            else if (option.startsWith(QStringLiteral("element class "))) t.elementClassName = option.mid(14).trimmed();
            else if (option.startsWith(QStringLiteral("class "))) t.className = option.mid(6).trimmed();
            else fail(QStringLiteral("unknown option \"%1\"").arg(option));
        }
    }

    // "NAME [options] (LABEL): body", body either elements or quoted enumeration values.
    void recordOrEnum(const QString& s, bool enumOnly) {
        const qsizetype colon = indexOfTop(s, u':');
        if (colon < 0) fail(QStringLiteral("a type needs \":\" before its elements or values"));
        QString header = s.left(colon).trimmed();
        const QString body = withoutFinalPeriod(s.mid(colon + 1));
        QString optionText;
        // The options are cut out before the groups are taken. "Item [class TItem, twin] (L): Id
        // int." leaves the option text "class TItem, twin", the name "Item" and the label "L".
        if (const qsizetype open = header.indexOf(u'['); open >= 0) {
            const qsizetype close = header.indexOf(u']', open);
            if (close < 0) fail(QStringLiteral("options need \"]\""));
            optionText = header.mid(open + 1, close - open - 1);
            header.remove(open, close - open + 1);
        }
        // "NAME (LABEL)" or "NAME (in LABEL)": the type's own namespace.
        QString ns;
        QStringList labels;
        const QString name = takeGroups(header, &ns, &labels);
        // A bare "(LABEL)" comes back as an attribute and is resolved here; it overrides an "(in
        // LABEL)" in the same header.
        for (const QString& label : labels) ns = namespaceOf(label);
        // A body that opens with a quote makes an enumeration even under "record" or "-".
        if (enumOnly || body.startsWith(u'"')) {
            // The current Namespace is required just when the header names none.
            TypeDecl& t = add(DeclKind::Enumeration, name, ns.isEmpty() ? requireNamespace() : ns);
            for (const QString& v : splitTop(body, u',')) {
                // This also rejects an empty body and a trailing comma, as both produce an
                // unquoted empty value.
                if (!isQuoted(v)) fail(QStringLiteral("enumeration values are quoted: %1").arg(v));
                t.values << v.mid(1, v.size() - 2);
            }
            options(t, optionText);
            return;
        }
        TypeDecl& t = add(DeclKind::Record, name, ns.isEmpty() ? requireNamespace() : ns);
        options(t, optionText);
        t.elements = elements(body);
    }

    void listType(const QString& s) {
        // For "list Names class TNames of string" the captures are Names, TNames and string.
        // Without the class part the second capture is empty, and so is className.
        static const QRegularExpression form(QStringLiteral(R"re(^list\s+(\S+)(?:\s+class\s+(\S+))?\s+of\s+(.+)$)re"));
        const QRegularExpressionMatch m = form.match(s);
        if (!m.hasMatch()) fail(QStringLiteral("write a list type as list NAME [class CLASS] of TYPE"));
        // The list itself lives in the current Namespace; an "(in ...)" after "of" belongs to the
        // item type.
        TypeDecl& t = add(DeclKind::List, m.captured(1), requireNamespace());
        t.className = m.captured(2);
        t.item = typeWithGroups(m.captured(3));
        if (t.item.list) fail(QStringLiteral("a list of lists cannot travel"));
    }

    void textType(const QString& name) { add(DeclKind::Text, name, requireNamespace()); }

    void interface(const QString& s) {
        // The namespace is matched lazily up to the word encoding, so an expression with blanks,
        // such as a vendor path, fits. The five parts must come in this order, with nothing after
        // the style.
        static const QRegularExpression form(QStringLiteral(
            R"re(^interface\s+(\S+)\s+namespace\s+(.+?)\s+encoding\s+"([^"]*)"\s+action\s+"([^"]*)"\s+style\s+(document|rpc)$)re"));
        const QRegularExpressionMatch m = form.match(s);
        if (!m.hasMatch())
            fail(QStringLiteral("write an interface as interface NAME namespace NS encoding \"...\" action \"...\" "
                                "style document|rpc"));
        InterfaceDecl& i = model_.interfaces.emplace_back();
        i.name = m.captured(1);
        i.ns = namespaceOf(m.captured(2));
        i.encoding = m.captured(3);
        // Uses the resolved namespace, so i.ns has to be set first.
        i.action = m.captured(4).replace(QStringLiteral("{namespace}"), i.ns);
        i.document = m.captured(5) == u"document";
        i.rules = rules_;
        i.line = line_;
        block_ = Block::Interface;
    }

    void row(const QString& s) {
        QStringList cells = splitTop(s, u'|');
        // The outer bars produce one empty cell at each end. Removing at most one there keeps
        // cells that are really empty: "| A | | none |" gives "A", "" and "none".
        if (!cells.isEmpty() && cells.front().isEmpty()) cells.removeFirst();
        if (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
        static const QRegularExpression separator(QStringLiteral(R"re(^:?-+:?$)re"));
        static const QStringList headers{QStringLiteral("Operation"), QStringLiteral("Wrapper (XML name)"),
                                         QStringLiteral("Wrapper")};
        // Skips the ruling row of a table ("---", ":--:") and its heading, judged by the first
        // cell alone.
        if (cells.isEmpty() || separator.match(cells.front()).hasMatch() || headers.contains(cells.front())) return;
        if (block_ == Block::Interface) return operation(cells);
        if (block_ == Block::Wrappers) return wrapper(cells);
        fail(QStringLiteral("a table row belongs after an interface or wrappers statement"));
    }

    // Appends to the latest interface. Rows get here just while block_ is Interface, which is set
    // after an interface was added, so back() below has an element.
    void operation(const QStringList& cells) {
        if (cells.size() != 3) fail(QStringLiteral("an operation row has three cells: name, parameters, result"));
        OperationDecl op;
        op.name = cells[0];
        op.line = line_;
        op.params = elements(cells[1]);
        QStringList result = splitTop(cells[2], u';');
        const QString type = result.takeFirst();
        // The result must be written out: "none" means no result, while an empty cell fails as a
        // missing type.
        op.hasResult = type != u"none";
        if (op.hasResult) op.result = typeWithGroups(type);
        // For string; result "Out" (nillable) the type is string, the element name Out, and the
        // group supplies the attribute nillable. Naming an element for an operation without a
        // result is refused.
        for (const QString& extra : result) {
            static const QRegularExpression form(QStringLiteral(R"re(^result\s+"([^"]+)"\s*,?\s*(.*)$)re"));
            const QRegularExpressionMatch m = form.match(extra);
            if (!m.hasMatch() || !op.hasResult) fail(QStringLiteral("write the result element as result \"NAME\" (attributes)"));
            op.resultElement.name = m.captured(1);
            QString ns;
            QStringList attributes;
            const QString left = takeGroups(m.captured(2), &ns, &attributes);
            for (const QString& a : attributes + splitTop(left, u',')) attribute(op.resultElement, a);
        }
        model_.interfaces.back().operations.push_back(std::move(op));
    }

    // Expands a row into a full type declaration: the name's prefix selects the kind, and the
    // fields are made here rather than read from the contract.
    void wrapper(const QStringList& cells) {
        if (cells.size() != 2) fail(QStringLiteral("a wrapper row has two cells: XML name and wrapped type"));
        const QString& name = cells[0];
        const bool result = name.startsWith(QStringLiteral("RetornoOf"));
        if (!result && !name.startsWith(QStringLiteral("PaginacaoOf")))
            fail(QStringLiteral("a wrapper's name begins with RetornoOf or PaginacaoOf"));
        // Wrappers have a fixed namespace, whatever Namespace statement is in force, and declared
        // labels are not consulted for it.
        TypeDecl& t = add(result ? DeclKind::ResultWrapper : DeclKind::PageWrapper, name, ns::ofLabel(QStringLiteral("SGT.WebService")));
        // Replaces the rules that add took from the latest rules statement.
        t.rules = Rules::Logistics;
        TypeRef wrapped = typeWithGroups(cells[1]);
        auto field = [&](const char* fieldName, TypeRef type) {
            ElementDecl e;
            e.name = QLatin1String(fieldName);
            e.type = std::move(type);
            e.line = line_;
            t.elements.push_back(std::move(e));
        };
        auto primitive = [](XSKind kind) {
            TypeRef r;
            r.primitive = kind;
            return r;
        };
        if (result) {
            field("CodigoMensagem", primitive(XSKind::Int));
            field("DataRetorno", primitive(XSKind::String));
            field("Mensagem", primitive(XSKind::String));
            field("Objeto", wrapped);
            field("Status", primitive(XSKind::Boolean));
        } else {
            // The row names the type of one item; the page carries a list of them.
            wrapped.list = true;
            field("Itens", wrapped);
            field("NumeroTotalDeRegistro", primitive(XSKind::Int));
        }
    }

    enum class Block { None, Interface, Wrappers };

    const ContractEnvironment& env_;
    Model& model_;
    LibraryCache& libraries_;
    QStringList& including_;
    // Labels declared in this text together with those of the libraries it included.
    QHash<QString, QString> labels_;
    QString file_;
    bool included_ = false;
    int line_ = 0;
    Rules rules_ = Rules::Logistics;
    QString currentNs_;
    // The kind of table that rows currently belong to; None makes a row an error.
    Block block_ = Block::None;
};

}  // namespace

// Libraries read here stay in the caller's cache, so later units that include them do not read
// them again.
Model parse(const QString& text, const ContractEnvironment& environment, LibraryCache& libraries) {
    Model model;
    QStringList including;
    Parser parser(environment, model, libraries, including);
    parser.read(text, QStringLiteral("contract"), false);
    // Checked after the whole text was read, so a mistake in a statement is reported before a
    // missing unit name.
    if (model.unit.isEmpty()) throw Exception(QStringLiteral("A contract unit must begin with \"unit NAME\""));
    return model;
}

}  // namespace platform::soap::contract
