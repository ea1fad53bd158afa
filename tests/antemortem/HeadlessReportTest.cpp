// plant-host report: the merged ante-mortem document produced without any window, through the
// module's own code, on a seeded demo plant database.
#include "tests/antemortem/DemoDatabase.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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

TEST_F(HeadlessReport, OneCompanyAndBothOrdersGiveADocument) {
    for (const char* order : {"lot", "sequence"}) {
        const HostRun r = run({"--date", kTomorrow, "--company", "1", "--order", order, "--hide-travel-time"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.output, temp_.filePath("AnteMortem.pdf"));
        auto merged = open(r.output);
        ASSERT_TRUE(merged);
        EXPECT_GE(merged->numPages(), 2);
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
    // A deployment without the PDF component, neither on the search path nor beside the host.
    QTemporaryDir deployment;
    for (const char* file : {"plant-host", "libD83171_EV2103.so", "libplantdb_server.so"})
        ASSERT_TRUE(QFile::copy(QString(BIN_DIR "/") + file, deployment.filePath(file))) << file;
    QFile::setPermissions(deployment.filePath("plant-host"), QFile::ExeOwner | QFile::ReadOwner);
    QFile stale(temp_.filePath("AnteMortem.pdf"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("%PDF-1.4 an earlier run's document");
    stale.close();

    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("common"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    EXPECT_FALSE(r.errors.isEmpty());
}
