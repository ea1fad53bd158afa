// Exports of N report rows (integer, number, two texts and a date kept as text, as SQLite has
// them) to an .xlsx file: by field type (exportar_excel2) and by text (exportar_excel), each
// including the query's run and the file's save.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/spreadsheet/QueryExport.h"
#include "platform/spreadsheet/Workbook.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kHost = "bench_host";

// A host connection with a table of `rows` lots; the module's database is attached to it.
class Rows {
public:
    explicit Rows(int rows) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kHost));
        db.setDatabaseName(dir_.filePath(QStringLiteral("bench.db")));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table lote (codigo integer, peso real, nome text, cidade text, abate text)"));
        db.transaction();
        q.prepare(QStringLiteral("insert into lote values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(i);
            q.addBindValue(450.25 + i % 100);
            q.addBindValue(QStringLiteral("Pecuarista %1 da Silva").arg(i));
            q.addBindValue(QStringLiteral("São José do Rio Preto"));
            q.addBindValue(QStringLiteral("01/12/2026"));
            q.exec();
        }
        db.commit();
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        database_.setDriverName(QStringLiteral("SQLITE"));
        database_.attach(kHost);
    }
    ~Rows() {
        database_.close();
        QSqlDatabase::database(QString::fromLatin1(kHost), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(kHost));
    }
    QString output() const { return dir_.filePath(QStringLiteral("lotes.xlsx")); }

private:
    QTemporaryDir dir_;
    platform::db::Database database_;
};

template <class Write>
void exportRows(benchmark::State& state, Write write) {
    const Rows rows(int(state.range(0)));
    for (auto _ : state) {
        platform::db::Query query;
        query.setSql({QStringLiteral("select codigo, peso, nome, cidade, abate from lote")});
        query.open();
        platform::spreadsheet::Workbook book;
        write(query, book.sheet(0));
        book.save(rows.output());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ByFieldType(benchmark::State& state) {
    exportRows(state, [](platform::db::Query& q, platform::spreadsheet::Worksheet& s) {
        platform::spreadsheet::writeByFieldType(q, s);
    });
}

void AsTyped(benchmark::State& state) {
    exportRows(state, [](platform::db::Query& q, platform::spreadsheet::Worksheet& s) {
        platform::spreadsheet::writeAsTyped(q, s, 0);
    });
}

}  // namespace

BENCHMARK(ByFieldType)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(AsTyped)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
