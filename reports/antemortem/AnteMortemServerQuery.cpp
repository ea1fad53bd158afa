// The report query for a plant database on a PostgreSQL server: the embedded database's
// counterpart (the same joins, the same treatment of empty texts, the lot functions once per
// lot) with PostgreSQL's names for the plant's functions, its casts for the date parameter and
// the sums per lot.
#include "reports/antemortem/AnteMortemQuery.h"

#include <QList>
#include <QPair>

namespace {

// What PostgreSQL writes differently, in the order the replacements are made.
const QList<QPair<QString, QString>>& serverSpellings() {
    static const QList<QPair<QString, QString>> spellings = {
        // A package's function is named after package and function, in the package's schema.
        {QStringLiteral("vorta_pec_pkg_"), QStringLiteral("vorta_pec.pkg_")},
        {QStringLiteral("vorta_to_char(:DATA_ABATE)"), QStringLiteral("vorta.to_char(CAST(:DATA_ABATE AS date))")},
        {QStringLiteral("DATE(:DATA_ABATE, '-1 day')"), QStringLiteral("CAST(:DATA_ABATE AS date) - 1")},
        {QStringLiteral("DATE(:DATA_ABATE)"), QStringLiteral("CAST(:DATA_ABATE AS date)")},
        {QStringLiteral("IFNULL("), QStringLiteral("COALESCE(")},
        // The sums per lot stay whole numbers (PostgreSQL would widen a sum of sums to decimals).
        {QStringLiteral("SUM(QUANTIDADE_BOI - COALESCE(DEV_BOI, 0)) QUANTIDADE_MACHO"),
         QStringLiteral("CAST(SUM(QUANTIDADE_BOI - COALESCE(DEV_BOI, 0)) AS integer) QUANTIDADE_MACHO")},
        {QStringLiteral("SUM(QUANTIDADE_VACA - COALESCE(DEV_VACA, 0)) QUANTIDADE_FEMEA"),
         QStringLiteral("CAST(SUM(QUANTIDADE_VACA - COALESCE(DEV_VACA, 0)) AS integer) QUANTIDADE_FEMEA")},
        // Ties on both sort keys in the embedded database's order: by the bytes of the text.
        {QStringLiteral("ELSE SEQUENCIA END, EMPRESA"), QStringLiteral("ELSE SEQUENCIA END, EMPRESA COLLATE \"C\"")},
    };
    return spellings;
}

}  // namespace

QStringList antemortemPostgresSql() {
    QStringList lines = antemortemSqliteSql();
    for (QString& line : lines)
        for (const auto& [embedded, server] : serverSpellings()) line.replace(embedded, server);
    return lines;
}
