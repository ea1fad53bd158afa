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

// What a comparison of the lookups' lists does. The lists show it in the user's language; the
// filter is built from this, never from the caption.
enum class Comparison { Starting, Ending, Containing, Equal, Less, LessOrEqual, Greater, GreaterOrEqual, Different };

// "name" with every inner double quote doubled.
QString quotedIdentifier(const QString& name);
// 'text' with every inner single quote doubled.
QString stringLiteral(const QString& text);
// The comparison part of a filter line, ending with a blank: a LIKE pattern or the operator,
// then the value trimmed, as a string literal.
QString predicate(Comparison comparison, const QString& value);
// The same by the comparison's Portuguese name, as the dialogs publish it: "Iniciado",
// "Finalizado" and "Contendo" (compared exactly) give their patterns; any other name is written
// as the operator itself.
QString predicate(const QString& comparisonName, const QString& value);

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
// The word changes case letter by letter as the column does (accented letters included), so a
// word typed in either case finds its row under both letter-case buttons.
FilterLine filterLine(const QString& column, const QString& word, LetterCase letterCase, Comparison comparison,
                      bool numberColumn = false);

// Whether the filter compares the column's numbers with the word: a number column, the letter
// case left as it is and a plain operator (patterns and letter case compare text).
bool comparesNumbers(bool numberColumn, LetterCase letterCase, Comparison comparison);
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
