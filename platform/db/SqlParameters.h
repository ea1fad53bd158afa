#pragma once
// Named parameters (":name") of a statement, turned into positional placeholders so that a
// name used several times is one parameter whose value every occurrence takes.
#include <QString>
#include <QStringList>

namespace platform::db {

struct PositionalStatement {
    QString text;                 // the statement with "?" in place of each ":name"
    QStringList occurrences;      // parameter name of each "?", in order
};

// Names in the order of first occurrence. Quoted text, quoted identifiers, comments and "::"
// are not parameters. Names are compared regardless of letter case.
QStringList parameterNames(const QString& statement);
PositionalStatement toPositional(const QString& statement);

}  // namespace platform::db
