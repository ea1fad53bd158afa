/*
 * Builds the SQL text of a word search and edits it in place as a list of lines. The wrapping
 * functions lay out the sub-query and the two markers; replaceFilter() and replaceOrder() later
 * find those markers by whole-line comparison and swap only what belongs to them, so filter and
 * ordering can change independently. filterLine() writes one condition in three dialects from the
 * same column, word and choices. Lists passed to the replace functions must therefore still hold
 * both markers, each as a line of its own, with WHERE before ORDER BY.
 */
#include "lookup/SearchStatement.h"

#include "platform/app/LetterByLetterCase.h"

#include <QRegularExpression>

namespace lookup {
namespace {

// The index of the last marker line (0 when there is none). A marker is a whole line: a filter
// or ordering line that holds a marker's text (a typed word, a column name) is none.
int lastMarkerLine(const QStringList& lines, const QString& marker) {
    int found = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i] == marker) found = i;
    return found;
}

// The LIKE pattern as a GLOB pattern: the LIKE wildcards become GLOB's, GLOB's own become literal.
QString globPattern(const QString& like) {
    // For example "A%_*" becomes "A*?[*]": the first two wildcards are translated, while the typed
    // asterisk is put in brackets so that GLOB matches it literally. A lone "]" needs no brackets.
    QString glob;
    for (const QChar c : like) {
        if (c == u'%') glob += u'*';
        else if (c == u'_') glob += u'?';
        else if (c == u'*' || c == u'?' || c == u'[') glob += u'[' + QString(c) + u']';
        else glob += c;
    }
    return glob;
}

bool isLike(Comparison comparison) {
    return comparison == Comparison::Starting || comparison == Comparison::Ending ||
           comparison == Comparison::Containing;
}

// The LIKE pattern of a comparison; empty for the plain operators.
QString likePattern(Comparison comparison, const QString& value) {
    // A "%" or "_" in the value stays a wildcard: Starting with "a_c" gives "a_c%".
    switch (comparison) {
    case Comparison::Starting: return value + u'%';
    case Comparison::Ending: return u'%' + value;
    case Comparison::Containing: return u'%' + value + u'%';
    default: return {};
    }
}

QString operatorText(Comparison comparison) {
    switch (comparison) {
    case Comparison::Equal: return QStringLiteral("=");
    case Comparison::Less: return QStringLiteral("<");
    case Comparison::LessOrEqual: return QStringLiteral("<=");
    case Comparison::Greater: return QStringLiteral(">");
    case Comparison::GreaterOrEqual: return QStringLiteral(">=");
    case Comparison::Different: return QStringLiteral("<>");
    default: return {};
    }
}

}  // namespace

QString quotedIdentifier(const QString& name) {
    // Works on a copy because replace() changes the string itself; a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString stringLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString predicate(Comparison comparison, const QString& value) {
    // Trimmed before the wildcards are added, or the blanks would become part of the pattern: " AB
    // " with Starting gives LIKE 'AB%'.
    const QString v = value.trimmed();
    if (isLike(comparison)) return QStringLiteral("LIKE ") + stringLiteral(likePattern(comparison, v)) + u' ';
    return operatorText(comparison) + u' ' + stringLiteral(v) + u' ';
}

QString predicate(const QString& comparisonName, const QString& value) {
    if (comparisonName == u"Iniciado") return predicate(Comparison::Starting, value);
    if (comparisonName == u"Finalizado") return predicate(Comparison::Ending, value);
    if (comparisonName == u"Contendo") return predicate(Comparison::Containing, value);
    return comparisonName + u' ' + stringLiteral(value.trimmed()) + u' ';
}

bool comparesNumbers(bool numberColumn, LetterCase letterCase, Comparison comparison) {
    return numberColumn && letterCase == LetterCase::Identical && !isLike(comparison);
}

bool isNumber(const QString& word) {
    // Accepts "12.", ".5" and "+3E10"; refuses an empty word, "1,5" with a decimal comma, and
    // "1e1000" with its four exponent digits.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,3})?$"));
    return number.match(word.trimmed()).hasMatch();
}

// Example: column NOME, word "ana", Upper and Containing give WHERE Upper("NOME") LIKE '%ANA%' for
// Oracle, the same with GLOB '*ANA*' for SQLite, and WHERE Upper(CAST("NOME" AS text)) LIKE
// '%ANA%' for PostgreSQL.
FilterLine filterLine(const QString& column, const QString& word, LetterCase letterCase, Comparison comparison,
                      bool numberColumn) {
    QString value = word;
    const QString identifier = quotedIdentifier(column);
    // PostgreSQL compares a column of another type with text only when told to read it as text.
    const QString asText = QStringLiteral("CAST(%1 AS text)").arg(identifier);
    // With the letter case left alone, a plain operator keeps the bare column on PostgreSQL, so
    // dates and the like compare by their own type; only a pattern needs the cast.
    QString expression = identifier, serverExpression = isLike(comparison) ? asText : identifier;
    if (letterCase == LetterCase::Upper) {
        value = platform::upperLetterByLetter(word);
        expression = QStringLiteral("Upper(%1)").arg(identifier);
        serverExpression = QStringLiteral("Upper(%1)").arg(asText);
    } else if (letterCase == LetterCase::Lower) {
        value = platform::lowerLetterByLetter(word);
        expression = QStringLiteral("Lower(%1)").arg(identifier);
        serverExpression = QStringLiteral("Lower(%1)").arg(asText);
    }
    const QString head = QStringLiteral("WHERE ") + expression + u' ';
    FilterLine line;
    line.oracle = head + predicate(comparison, value);
    line.sqlite = isLike(comparison)
                      ? head + QStringLiteral("GLOB ") +
                            stringLiteral(globPattern(likePattern(comparison, value.trimmed()))) + u' '
                      : line.oracle;
    // Example: PESO > 12.5 becomes WHERE "PESO" > CAST('12.5' AS numeric). The three values go
    // into one arg() call, which fills all places in a single pass, so a "%2" inside a column name
    // is not taken for a place.
    line.postgres = comparesNumbers(numberColumn, letterCase, comparison)
                        ? QStringLiteral("WHERE %1 %2 CAST(%3 AS numeric) ")
                              .arg(identifier, operatorText(comparison), stringLiteral(value.trimmed()))
                        : QStringLiteral("WHERE ") + serverExpression + u' ' + predicate(comparison, value);
    return line;
}

QStringList wrappedStatement(const QString& select) {
    return {QStringLiteral("SELECT * FROM ("), select, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
}

QStringList wrappedServerStatement(const QString& select) {
    return {QStringLiteral("SELECT * FROM ("), select, QStringLiteral(") PESQUISA"), kWhereMarker, kOrderByMarker};
}

void replaceFilter(QStringList& lines, const QString& filterLine) {
    const int where = lastMarkerLine(lines, kWhereMarker);
    const int order = lastMarkerLine(lines, kOrderByMarker);
    // Drops the WHERE marker and the old filter line, keeping the ORDER BY marker and ordering.
    if (order > where) lines.remove(where, order - where);
    lines.insert(where, kWhereMarker);
    lines.insert(where + 1, filterLine);
}

QString orderLine(const QString& field) { return QStringLiteral("ORDER BY ") + quotedIdentifier(field); }

void replaceOrder(QStringList& lines, const QString& field) {
    const int order = lastMarkerLine(lines, kOrderByMarker);
    // Cuts from the marker to the end of the list, so the ordering has to stay the last part of
    // the statement.
    lines.remove(order, lines.size() - order);
    lines << kOrderByMarker << orderLine(field);
}

}  // namespace lookup
