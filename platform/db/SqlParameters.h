#pragma once
// Named parameters (":name") of a statement, turned into positional placeholders so that a
// name used several times is one parameter whose value every occurrence takes.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::db {

struct PositionalStatement {
    QString text;                 // the statement with "?" in place of each ":name"
    QStringList occurrences;      // parameter name of each "?", in order
};

// Names in the order of first occurrence. Quoted text, quoted identifiers, comments and "::"
// are not parameters. Names are compared regardless of letter case.
QStringList parameterNames(const QString& statement);
PositionalStatement toPositional(const QString& statement);
// The statement with each ":name" replaced by literal(name).
QString withLiterals(const QString& statement, const std::function<QString(const QString& name)>& literal);

}  // namespace platform::db
