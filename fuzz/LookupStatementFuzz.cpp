// The word-search lookup's statement editing with hostile words, columns and statements: after
// any series of searches and sorts the statement keeps its shape (the caller's statement
// wrapped, the WHERE marker, the latest filter line, the ORDER BY marker, the latest ordering),
// in the plant's SQL and in its SQLite counterpart alike.
//
// Input: the caller's statement, then steps separated by \x01; a step that begins with "o" sorts
// on the rest, any other is a search: one byte choosing case and comparison, the column, \x02,
// the word.
#include "lookup/SearchStatement.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace lookup;

namespace {

constexpr int kComparisons = static_cast<int>(Comparison::Different) + 1;

void expectShape(const QStringList& lines, const QString& select, const std::optional<QString>& filter,
                 const std::optional<QString>& order) {
    QStringList expected = wrappedStatement(select);
    if (filter) expected.insert(4, *filter);
    if (order) expected << *order;
    if (lines == expected) return;
    std::fprintf(stderr, "statement lost its shape:\n%s\n--- expected:\n%s\n", qPrintable(lines.join(u'\n')),
                 qPrintable(expected.join(u'\n')));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\x01');
    const QString select = parts[0];
    QStringList oracle = wrappedStatement(select);
    QStringList sqlite = oracle;
    std::optional<QString> oracleFilter, sqliteFilter, ordering;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& step = parts[i];
        if (step.startsWith(u'o')) {
            replaceOrder(oracle, step.mid(1));
            replaceOrder(sqlite, step.mid(1));
            ordering = orderLine(step.mid(1));
        } else {
            const int choice = step.isEmpty() ? 0 : step[0].unicode();
            const QString rest = step.mid(1);
            const qsizetype split = rest.indexOf(u'\x02');
            const QString column = split < 0 ? QStringLiteral("razao") : rest.left(split);
            const QString word = split < 0 ? rest : rest.mid(split + 1);
            const FilterLine filter = filterLine(column, word, LetterCase(choice % 3),
                                                   Comparison((choice / 3) % kComparisons));
            replaceFilter(oracle, filter.oracle);
            replaceFilter(sqlite, filter.sqlite);
            oracleFilter = filter.oracle;
            sqliteFilter = filter.sqlite;
        }
        expectShape(oracle, select, oracleFilter, ordering);
        expectShape(sqlite, select, sqliteFilter, ordering);
    }
    return 0;
}
