#pragma once
// The statement of the word-search lookups, as a list of lines: the caller's SELECT wrapped as a
// sub-query, then the WHERE marker (a filter line may follow it) and the ORDER BY marker (an
// ordering line may follow it). Filters and orderings refer to the caller's column names as
// quoted identifiers; the typed word only ever enters as a string literal.
#include <QString>
#include <QStringList>

namespace lookup {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

enum class LetterCase { Upper, Lower, Identical };

// "name" with every inner double quote doubled.
QString quotedIdentifier(const QString& name);
// 'text' with every inner single quote doubled.
QString stringLiteral(const QString& text);
// Only the letters a to z (A to Z) change; accented letters stay as typed.
QString asciiUpper(const QString& text);
QString asciiLower(const QString& text);

// The comparison part of a filter line, ending with a blank: LIKE patterns for "Iniciado",
// "Finalizado" and "Contendo", otherwise the operator itself; the value is trimmed.
QString predicate(const QString& comparison, const QString& value);

// The filter line in the plant's SQL, and its counterpart for the embedded SQLite database,
// whose LIKE ignores letter case: there the patterns become case-sensitive GLOB patterns with
// the same wildcards ("%" any text, "_" one character).
// PostgreSQL, whose LIKE compares only text, reads the column as text for patterns and letter
// case, and reads the word as a number where the filter compares numbers (it would read it as
// the column's own type, and refuse a word too big for it).
struct FilterLine {
    QString oracle;
    QString sqlite;
    QString postgres;
};
FilterLine filterLine(const QString& column, const QString& word, LetterCase letterCase,
                      const QString& comparison, bool numberColumn = false);

// Whether the filter compares the column's numbers with the word: a number column, the letter
// case left as it is and a plain operator (patterns and letter case compare text).
bool comparesNumbers(bool numberColumn, LetterCase letterCase, const QString& comparison);
// A decimal number as SQL writes it ("12", "-3.5", "1e3"; exponents of up to three digits, which
// every database reads), blanks around it aside.
bool isNumber(const QString& word);

// "SELECT * FROM (", the caller's statement, ")", the two markers.
QStringList wrappedStatement(const QString& select);
// The same for PostgreSQL, which wants a name for the sub-query: ") PESQUISA".
QStringList wrappedServerStatement(const QString& select);
// Puts the filter line after the WHERE marker, replacing an earlier one; the ordering stays.
void replaceFilter(QStringList& lines, const QString& filterLine);
// Replaces what follows the ORDER BY marker by an ascending order on the field.
void replaceOrder(QStringList& lines, const QString& field);
QString orderLine(const QString& field);

}  // namespace lookup
