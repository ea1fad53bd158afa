#pragma once
// The report query as the form runs it on "Data_Base" (whichever back end it is attached to),
// and its rows compared with the report worked out from the raw tables.
#include "reports/antemortem/AnteMortemQuery.h"
#include "tests/antemortem_query/ReferenceReport.h"

#include "platform/db/Query.h"

#include <QDate>
#include <gtest/gtest.h>

namespace antemortem::test {

// Q_Relatorio as the form runs it, every row as text ("<null>" for NULL).
inline std::vector<QStringList> runReport(const QDate& day, double company, double ordering, int habilitacao = 0,
                                          QStringList* columns = nullptr) {
    platform::db::Query q;
    q.setSql(antemortemOracleSql(), antemortemSqliteSql(), antemortemPostgresSql());
    q.setServerSettings(antemortemServerSettings());
    q.setParam("DATA_ABATE", day);
    q.setParam("CODIGO_EMPRESA", company);
    q.setParam("ORDENACAO", ordering);
    q.setParam("HABILITACAO", habilitacao);
    q.open();
    if (columns)
        for (int i = 0; i < q.fieldCount(); ++i) *columns << q.fieldName(i);
    std::vector<QStringList> rows;
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i) row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows.push_back(row);
    }
    return rows;
}

inline void expectSameRows(const std::vector<QStringList>& actual, const std::vector<QStringList>& expected,
                           const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    const QStringList columns = reportColumns();
    for (size_t r = 0; r < actual.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            ASSERT_EQ(actual[r].value(c).toStdString(), expected[r].value(c).toStdString())
                << what << ", row " << r << ", column " << columns[c].toStdString();
}

// Every company (and one that does not exist) in both orders on the day: the query's rows are
// the reference's.
inline void expectDayMatchesReference(const ReferenceReport& reference, const QDate& day) {
    for (const int company : {0, 1, 2, 3, 99})
        for (const int ordering : {0, 1}) {
            const auto expected = reference.rows(day, company, ordering, 0);
            const std::string what = QStringLiteral("day %1, company %2, ordering %3")
                                         .arg(day.toString(Qt::ISODate)).arg(company).arg(ordering).toStdString();
            if (company != 99) {
                ASSERT_GT(expected.size(), 0u) << what;
            }
            expectSameRows(runReport(day, company, ordering), expected, what);
        }
}

}  // namespace antemortem::test
