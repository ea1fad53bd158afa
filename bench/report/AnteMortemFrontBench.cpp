// Timed run: renders the ante-mortem front page for N lots to a PDF file and reports the time
// per lot and the peak memory. One size per process, so that each peak is that size's own.
// The document is rendered twice: the first time includes the process's one-time font set-up,
// the second ("warm") only what each document costs.
//   report_bench_antemortem <lots> <output.pdf>
#include "reports/antemortem/AnteMortemLayouts.h"
#include "tests/report/AnteMortemSampleData.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Lots as a plant day has them: a few destinations, names and certificate lists of varied length.
std::vector<sample::Lot> plantDay(int count) {
    std::vector<sample::Lot> lots;
    const char* destinations[] = {"UE", "CHINA", "EUA", "HILTON", "MI"};
    for (int i = 0; i < count; ++i) {
        sample::Lot lot = sample::lots(1, i + 1, destinations[(i / 25) % 5]).front();
        lot.pecuarista = QStringLiteral("PECUARISTA %1 DA SILVA%2").arg(i).arg(i % 7 == 0 ? " E OUTROS CONDOMINOS" : "");
        QStringList certificates;
        for (int k = 0; k <= i % 9; ++k) certificates << QStringLiteral("%1").arg(100000 + i * 10 + k);
        lot.atestadoSanitario = certificates.join(u' ');
        lots.push_back(lot);
    }
    return lots;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <lots> <output.pdf>\n", argv[0]);
        return 2;
    }
    const int count = QString::fromLocal8Bit(argv[1]).toInt();
    const QString output = QString::fromLocal8Bit(argv[2]);

    QTemporaryDir dir;
    sample::Database data(dir.path());
    data.add(plantDay(count));
    platform::db::Query& query = data.openRelatorio();
    query.recordCount();  // the query holds its rows before the report runs: not counted below
    const long dataPeak = peakRssKb();

    const auto render = [&] {
        QElapsedTimer timer;
        timer.start();
        printAnteMortemFront(query, false, output);
        return timer.nsecsElapsed() / 1e9;
    };
    const double seconds = render();
    const long peak = peakRssKb();
    const double warmSeconds = render();

    std::printf("lots=%d seconds=%.3f us_per_lot=%.1f warm_seconds=%.4f pdf_kb=%lld peak_rss_kb=%ld render_rss_kb=%ld\n",
                count, seconds, seconds * 1e6 / count, warmSeconds, QFileInfo(output).size() / 1024, peak,
                peak - dataPeak);
    return 0;
}
