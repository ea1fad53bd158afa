// plant-host report: the merged ante-mortem document produced without any window, through the
// module's own code, on a seeded demo plant database.
#include "tests/antemortem/DemoDatabase.h"
#include "tests/report/PdfText.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QDate kToday(2026, 12, 15);
const QString kTomorrow = QStringLiteral("16/12/2026");

struct HostRun {
    int exitCode;
    QString output;
    QString errors;
};

class HeadlessReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo_ = new DemoDatabase(7, kToday); }
    static void TearDownTestSuite() { delete demo_; }

    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    HostRun run(const QStringList& arguments, const QString& program = BIN_DIR "/plant-host",
                const QString& commonData = {}) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temp_.path());
        env.insert("PLANT_COMMON_DATA", commonData.isEmpty() ? temp_.filePath("common") : commonData);
        host.setProcessEnvironment(env);
        host.start(program, QStringList{"report", "--db", demo_->file()} + arguments);
        EXPECT_TRUE(host.waitForFinished(120000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(host.readAllStandardError())};
    }

    static std::unique_ptr<Poppler::Document> open(const QString& path) {
        auto document = Poppler::Document::load(path);
        EXPECT_TRUE(document) << path.toStdString();
        return document;
    }
    static QString pageText(Poppler::Document& d, int page) { return d.page(page)->text(QRectF()); }

    // The host program and the module in a folder of their own, without the PDF component
    // (neither on the library search path nor beside the host).
    static void deployWithoutComponent(const QTemporaryDir& deployment) {
    for (const char* file : {"plant-host", "libD83171_EV2103.so", "libplantdb_server.so"})
        ASSERT_TRUE(QFile::copy(QString(BIN_DIR "/") + file, deployment.filePath(file))) << file;
    QFile::setPermissions(deployment.filePath("plant-host"), QFile::ExeOwner | QFile::ReadOwner);
    }

    static inline DemoDatabase* demo_ = nullptr;
    QTemporaryDir temp_;
};

}  // namespace

TEST_F(HeadlessReport, MergesTheFrontPagesAndThenTheBackPage) {
    const QString out = temp_.filePath("saída com espaço.pdf");
    const HostRun r = run({"--date", kTomorrow, "--company", "0", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.output, out);
    auto merged = open(out);
    ASSERT_TRUE(merged);
    auto front = open(temp_.filePath("relatorio.pdf"));
    ASSERT_TRUE(front);
    ASSERT_EQ(merged->numPages(), front->numPages() + 1);
    for (int page = 0; page < front->numPages(); ++page) {
        const QString text = pageText(*merged, page);
        EXPECT_TRUE(text.contains("COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 16/12/2026, O SEGUINTE ABATE:"))
            << "page " << page;
        EXPECT_EQ(text.toStdString(), pageText(*front, page).toStdString());
    }
    EXPECT_TRUE(pageText(*merged, merged->numPages() - 1).contains("INSPEÇÃO \"ANTE MORTEM\""));
    EXPECT_TRUE(QFile::exists(temp_.filePath("AnteMortem.pdf")));  // the document stays in the temporary folder
}

// The lots of company 1 on the slaughter day in the report's order, worked out from the tables:
// destination priority first (lots without destination last), then lot number or sequence.
QStringList expectedSequences(const QString& database, const char* order) {
    plantdb::PlantConnection plant(database);
    QSqlQuery q(plant.db());
    const bool ok = q.exec(QStringLiteral(
        "SELECT L.SEQUENCIA FROM VORTA_PEC.LOTE_ABATE L"
        " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
        " LEFT JOIN VORTA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
        " WHERE L.DATA = '2026-12-16' AND O.CODIGO_EMPRESA = 1"
        " ORDER BY DA.PRIORIDADE IS NULL, DA.PRIORIDADE, L.%1").arg(QLatin1String(order)));
    EXPECT_TRUE(ok) << q.lastError().text().toStdString();
    QStringList sequences;
    while (q.next()) sequences << q.value(0).toString();
    return sequences;
}

// The whole numbers printed in a column of the front pages' lot rows, page after page.
QStringList numbersInColumn(const pdftext::Document& document, int frontPages, double left, double right) {
    constexpr double margin = 6.35, rowsTop = margin + 62.4, rowsBottom = 297 - margin - 47.6;
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d+$"));
    QStringList numbers;
    for (int page = 0; page < frontPages; ++page)
        for (const pdftext::Word& w : document.pages[page]) {
            const QPointF centre = w.mm.center();
            if (centre.x() > margin + left && centre.x() < margin + right && centre.y() > rowsTop &&
                centre.y() < rowsBottom && wholeNumber.match(w.text).hasMatch())
                numbers << w.text;
        }
    return numbers;
}

TEST_F(HeadlessReport, OneCompanyInBothOrdersWithAndWithoutTravelTimes) {
    const struct {
        const char* order;
        const char* column;
        bool hideTravelTime;
    } cases[] = {{"lot", "NUMERO_LOTE", true}, {"sequence", "SEQUENCIA", false}};
    ASSERT_NE(expectedSequences(demo_->file(), "NUMERO_LOTE"), expectedSequences(demo_->file(), "SEQUENCIA"))
        << "the demo day must tell the two orders apart";
    for (const auto& c : cases) {
        QStringList arguments{"--date", kTomorrow, "--company", "1", "--order", c.order};
        if (c.hideTravelTime) arguments << "--hide-travel-time";
        const HostRun r = run(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.output, temp_.filePath("AnteMortem.pdf"));
        const pdftext::Document merged = pdftext::read(r.output);
        const int frontPages = int(merged.pages.size()) - 1;
        ASSERT_GE(frontPages, 1);
        const QStringList sequences = expectedSequences(demo_->file(), c.column);
        EXPECT_EQ(numbersInColumn(merged, frontPages, 0.0, 7.4).join(u' ').toStdString(),
                  sequences.join(u' ').toStdString())
            << c.order;
        const QStringList travelTimes = numbersInColumn(merged, frontPages, 149.5, 158.2);
        if (c.hideTravelTime) {
            EXPECT_TRUE(travelTimes.isEmpty()) << travelTimes.join(u' ').toStdString();
        } else {
            EXPECT_EQ(travelTimes.size(), sequences.size());
        }
        for (int page = 0; page < frontPages; ++page)  // the heading stays either way
            EXPECT_TRUE(merged.pageText(page).contains(QStringLiteral("Viag"))) << c.order << " page " << page;
    }
}

TEST_F(HeadlessReport, TheReportsWarningsAndBadDatesEndTheRunWithTheirMessage) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--date", "16/12/1990"}, "Não existem dados a serem exibidos para a data informada."},
        {{"--date", kTomorrow, "--company", "999999"}, "Não existem dados a serem exibidos para a data informada."},
        {{"--date", kTomorrow, "--company", "-3"}, "Não existem dados a serem exibidos para a data informada."},
        {{"--date", "31/02/2026"}, "'31/02/2026' is not a valid date"},
        {{"--date", "16/12/"}, "is not a valid date"},
    };
    for (const Case& c : cases) {
        const HostRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message))) << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(temp_.filePath("AnteMortem.pdf")));
    }
}

TEST_F(HeadlessReport, UnwritableTemporaryFolderIsAClearError) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", temp_.filePath("missing-folder"));
    host.setProcessEnvironment(env);
    host.start(BIN_DIR "/plant-host", {"report", "--db", demo_->file(), "--date", kTomorrow});
    ASSERT_TRUE(host.waitForFinished(120000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("missing-folder"));
}

TEST_F(HeadlessReport, MissingMergeComponentFailsWithoutOfferingAnEarlierDocument) {
    QTemporaryDir deployment;
    ASSERT_NO_FATAL_FAILURE(deployWithoutComponent(deployment));
    QFile stale(temp_.filePath("AnteMortem.pdf"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("%PDF-1.4 an earlier run's document");
    stale.close();

    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("common"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    EXPECT_FALSE(r.errors.isEmpty());
}

// The component is missing and cannot be installed either: the common data folder cannot hold
// a folder. The clerk's message to call IT comes first, then the merge's own error.
TEST_F(HeadlessReport, AComponentThatCannotBeInstalledAsksForIT) {
    QTemporaryDir deployment;
    ASSERT_NO_FATAL_FAILURE(deployWithoutComponent(deployment));
    QFile blocking(deployment.filePath("common"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();

    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("common/dados"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    const QString message = QStringLiteral(
        "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. \n"
        "The PDF component PDFSplitMerge (libPDFSplitMerge.so) is not available");
    EXPECT_TRUE(r.errors.contains(message)) << r.errors.toStdString();
}
