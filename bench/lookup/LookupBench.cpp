// Timed run of the word-search lookup on a table of N rows (default 100000): open the dialog,
// search a word, sort by a column title, each timed until the grid has painted its first rows;
// then the peak resident memory of the process. Run once per size and compare, for example
//   lookup_bench 100 && lookup_bench 100000
// With a postgresql:// URI of a database on a PostgreSQL server as the second argument the table
// is made there (replacing an earlier one) instead of in an embedded database.
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "plantdb/postgresql/ServerUri.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Notes when the grid paints, so that each step is timed until its rows are on screen.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QElapsedTimer& clock) : clock_(clock) {}
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && paints++ == awaited_) paintedAtMs_ = clock_.nsecsElapsed() / 1e6;
        return false;
    }
    // Waits for the first paint after `before` paints; returns when it happened on the clock,
    // or -1 when nothing painted within ten seconds.
    double waitForPaint(int before) {
        awaited_ = before;
        QElapsedTimer limit;
        limit.start();
        while (paints <= before && limit.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
        return paints > before ? paintedAtMs_ : -1;
    }

private:
    const QElapsedTimer& clock_;
    int awaited_ = 0;
    double paintedAtMs_ = 0;
};

bool fill(int rows) {
    QSqlQuery q(QSqlDatabase::database("host", false));
    return q.exec("drop table if exists empresa") && q.exec("create table empresa (codigo integer, razao text, cidade text)") &&
           q.exec(QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1) "
                                 "insert into empresa select n, 'Empresa ' || n, 'Cidade ' || (n % 500) from c")
                      .arg(rows));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString server = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir dir;
    if (server.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "host");
        db.setDatabaseName(dir.filePath("bench.db"));
        if (!db.open()) return 1;
    } else {
        plantdb::openServerConnection("host", server);
    }
    if (!fill(rows)) return 1;
    platform::db::Database database;
    database.setDatabaseName("Data_Base");
    database.setDriverName(server.isEmpty() ? "SQLITE" : "POSTGRESQL");
    database.attach("host");
    const long baseKb = peakKb();

    TF_PesquisaGlobal5 dialog(nullptr);
    QElapsedTimer clock;
    PaintWatch watch(clock);
    dialog.DBGrid1->viewport()->installEventFilter(&watch);
    double openMs = 0, searchMs = 0, sortMs = 0;
    int fetchedAfterOpen = 0, fetchedAfterSort = 0;
    QTimer::singleShot(0, [&] {
        openMs = watch.waitForPaint(0);
        fetchedAfterOpen = dialog.DBGrid1->model()->rowCount();
        dialog.Word_Search->setText("1");  // many rows at every size: the dialog stays open
        clock.restart();
        int before = watch.paints;
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        searchMs = watch.waitForPaint(before);
        QHeaderView* header = dialog.DBGrid1->horizontalHeader();
        const int column = dialog.DBGrid1->fieldIndex("cidade");
        clock.restart();
        before = watch.paints;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + 5, header->height() / 2});
        sortMs = watch.waitForPaint(before);
        fetchedAfterSort = dialog.DBGrid1->model()->rowCount();
        dialog.reject();
    });
    clock.start();
    dialog.Open("select codigo, razao, cidade from empresa", 1, 2, 3, pgWordSearch, "");
    std::printf("rows=%d open_to_first_rows_ms=%.1f search_ms=%.1f sort_ms=%.1f fetched_after_open=%d "
                "fetched_after_sort=%d peak_rss_kb=%ld rss_before_open_kb=%ld\n",
                rows, openMs, searchMs, sortMs, fetchedAfterOpen, fetchedAfterSort, peakKb(), baseKb);
    return 0;
}
