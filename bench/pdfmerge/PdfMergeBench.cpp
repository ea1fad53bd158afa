// Merging a 1-page PDF with a 250-page PDF: MesclarPDF (the PDF component, loaded per call as
// the report does) against the qpdf command line doing the same merge. Prints the median of
// several runs of each and their ratio.
#include "module/CommonRoutines.h"
#include "tests/common/SamplePdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 15;

double medianMs(const std::function<void()>& run) {
    run();  // warm-up: file cache, loader
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (!dir.isValid() || qpdf.isEmpty()) {
        std::fprintf(stderr, "needs a temporary folder and the qpdf program\n");
        return 1;
    }
    qputenv("TMPDIR", dir.path().toUtf8());
    const QString front = dir.filePath(QStringLiteral("relatorio.pdf"));
    const QString back = dir.filePath(QStringLiteral("verso.pdf"));
    testsupport::writeSamplePdf(front, testsupport::numberedPages(QStringLiteral("Frente"), 1));
    testsupport::writeSamplePdf(back, testsupport::numberedPages(QStringLiteral("Verso"), 250));

    const double component = medianMs([&] { MesclarPDF({front, back}, QStringLiteral("AnteMortem.pdf")); });
    const QStringList arguments = {QStringLiteral("--empty"), QStringLiteral("--pages"), front, back,
                                   QStringLiteral("--"), dir.filePath(QStringLiteral("qpdf.pdf"))};
    const double command = medianMs([&] {
        if (QProcess::execute(qpdf, arguments) != 0) std::fprintf(stderr, "qpdf failed\n");
    });

    std::printf("merge 1 + 250 pages, median of %d runs\n", kRuns);
    std::printf("  MesclarPDF:        %8.2f ms\n", component);
    std::printf("  qpdf command line: %8.2f ms\n", command);
    std::printf("  ratio:             %8.2f (goal: at most 1.20)\n", component / command);
    return 0;
}
