// MesclarPDF through the PDF component: real PDFs in, page order and texts checked with poppler.
#include "module/CommonRoutines.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"
#include "tests/common/PdfText.h"
#include "tests/common/SamplePdf.h"
#include "tests/common/TempFolderFixture.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <optional>
#include <sys/resource.h>

using testsupport::numberedPages;
using testsupport::pdfPageTexts;
using testsupport::writeSamplePdf;

namespace {

// One sample document to draw. The prefix is numbered for each page, so {"b.pdf", "B", 3} gives
// pages reading B1, B2 and B3.
struct Input {
    const char* file;  // below the scratch folder's "entrada"
    const char* prefix;
    int pages;
};

struct MergeCase {
    // Ends up in the test's name, where GoogleTest accepts only ASCII letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    std::vector<Input> inputs;
};

// The user's temporary folder has a blank and a non-ASCII letter, as real user names do.
class MesclarPdf : public testsupport::TempFolderFixture {
protected:
    // The base runs first because it checks the scratch folder that path() builds on. The final
    // '/' makes path() create the folder itself, and output() relies on it when it appends the
    // file name.
    void SetUp() override {
        TempFolderFixture::SetUp();
        tempFolder_ = path(QStringLiteral("usuário temp/"));
        setEnv("TMPDIR", tempFolder_);
    }
    QString input(const Input& in) {
        const QString file = path(QStringLiteral("entrada/") + QString::fromUtf8(in.file));
        writeSamplePdf(file, numberedPages(QString::fromUtf8(in.prefix), in.pages));
        return file;
    }
    // Put together on each call, so it follows a test that changes tempFolder_.
    QString output() const { return tempFolder_ + QStringLiteral("AnteMortem.pdf"); }
    QString tempFolder_;
};

class MesclarPdfCases : public MesclarPdf, public ::testing::WithParamInterface<MergeCase> {};

// Files and expected texts are gathered in the same loop, so the list order alone fixes the page
// order: A with 2 pages, B with 3 and C with 1 must read A1,A2,B1,B2,B3,C1.
TEST_P(MesclarPdfCases, WritesAllPagesOfTheInputsInOrderToTheTemporaryFolder) {
    QStringList files, expected;
    for (const Input& in : GetParam().inputs) {
        files << input(in);
        expected << numberedPages(QString::fromUtf8(in.prefix), in.pages);
    }
    // Only a bare file name is passed: the folder has to come from TMPDIR, which the next check
    // proves by comparing the full path.
    const QString merged = MesclarPDF(files, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(merged.toStdString(), (tempFolder_ + QStringLiteral("AnteMortem.pdf")).toStdString());
    EXPECT_EQ(pdfPageTexts(merged).join(u',').toStdString(), expected.join(u',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MesclarPdfCases,
    ::testing::Values(MergeCase{"FrontAndBack", {{"relatorio.pdf", "Frente", 1}, {"verso.pdf", "Verso", 1}}},
                      MergeCase{"OneElementList", {{"relatorio.pdf", "Frente", 3}}},
                      MergeCase{"PagesOfEachInOrder", {{"a.pdf", "A", 2}, {"b.pdf", "B", 3}, {"c.pdf", "C", 1}}},
                      MergeCase{"BlanksAndAccentsInPaths",
                                {{"pasta com espaço/relatório ção.pdf", "Frente", 2}, {"verso ü.pdf", "Verso", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MesclarPdf, ReplacesAnExistingOutputEvenWhenItIsOneOfTheInputs) {
    // The old output must exist before the call, since it is also the first input: its two pages
    // can only survive if they are read before the file is replaced.
    writeSamplePdf(output(), numberedPages(QStringLiteral("Velho"), 2));
    const QString merged =
        MesclarPDF({output(), input({"verso.pdf", "Verso", 1})}, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(pdfPageTexts(merged).join(u',').toStdString(), "Velho1,Velho2,Verso1");
    // Exactly one file may remain, so a working copy left beside the output under another visible
    // name fails here.
    EXPECT_EQ(QDir(tempFolder_).entryList(QDir::Files).join(u',').toStdString(), "AnteMortem.pdf");
}

// Failures: the component's error reaches the caller and a good output stays as it was.
enum class OutputFolder { Usable, Missing, FileNameTakenByFolder, NoRoomForTheOutput };

// Files of this process cannot grow beyond a few bytes while it lives: writing fails with EFBIG.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ ends the process by default.
    // Only the soft limit is lowered: an unprivileged process could not raise a lowered hard limit
    // again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the old limit returns before the old signal handling does.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

struct FailureCase {
    const char* name;
    const char* badInput;  // "notpdf", "truncated", "missing" or "" (all inputs good)
    OutputFolder folder;
    // Text that the error's message must contain: the bad file's name or the kind of failure.
    const char* messagePart;
    // Leaves out the good input too. With badInput "" the list passed on is then empty.
    bool emptyList = false;
};

class MesclarPdfFailures : public MesclarPdf, public ::testing::WithParamInterface<FailureCase> {
protected:
    // For "missing" neither branch runs: the folder is made, but the returned path names no file.
    QString badInput(const QString& kind) {
        const QString file = path(QStringLiteral("entrada/ruim ç.pdf"));
        if (kind == QLatin1String("notpdf")) {
            writeText(file, "Isto não é um PDF.\n");
        } else if (kind == QLatin1String("truncated")) {
            writeSamplePdf(file, numberedPages(QStringLiteral("X"), 3));
            QFile pdf(file);
            EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            pdf.close();
            // Keeps the first half only. The cross-reference table and trailer stand at the end of
            // a PDF, so the file still begins like one but lacks them.
            writeText(file, bytes.left(bytes.size() / 2));
        }
        return file;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    static void writeText(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A file that cannot be opened gives empty bytes, so an absent output, or a folder in its
    // place, compares equal before and after. The folder listing covers those cases.
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_P(MesclarPdfFailures, RaisesTheComponentErrorAndLeavesNoPartialOutput) {
    const FailureCase& c = GetParam();
    QStringList files;
    // The good input goes first, so the bad one is met only after a valid document in the list.
    if (!c.emptyList) files << input({"relatorio.pdf", "Frente", 1});
    if (*c.badInput) files << badInput(QString::fromUtf8(c.badInput));
    switch (c.folder) {
        case OutputFolder::Usable:
        case OutputFolder::NoRoomForTheOutput:
            writeSamplePdf(output(), numberedPages(QStringLiteral("Bom"), 2));
            break;
        case OutputFolder::Missing:
            // Appended by hand because path() would create the folder. Setting TMPDIR a second
            // time is fine: setEnv() keeps the first saved value for the restore.
            tempFolder_ += QStringLiteral("não existe/");
            setEnv("TMPDIR", tempFolder_);
            break;
        case OutputFolder::FileNameTakenByFolder:
            QDir().mkpath(output());
            break;
    }
    // Both snapshots are taken after the case is set up and before the merge. The listing includes
    // hidden entries, so a leftover working file with a dotted name shows as well.
    const QByteArray before = contents(output());
    const QStringList folderBefore = QDir(tempFolder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    try {
        // Set only now, since the samples above could not be written under the limit. Living
        // inside the try block, it is lifted during unwinding, before the catch block and the
        // checks below run.
        std::optional<FileSizeLimit> limit;
        if (c.folder == OutputFolder::NoRoomForTheOutput) limit.emplace(256);
        MesclarPDF(files, QStringLiteral("AnteMortem.pdf"));
        ADD_FAILURE() << "no error";
    } catch (const EPDFSplitMergeError& e) {
        EXPECT_NE(e.message().indexOf(QString::fromUtf8(c.messagePart)), -1) << e.message().toStdString();
    }
    EXPECT_EQ(contents(output()), before);
    EXPECT_EQ(QDir(tempFolder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u',').toStdString(),
              folderBefore.join(u',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MesclarPdfFailures,
    ::testing::Values(FailureCase{"NotAPdf", "notpdf", OutputFolder::Usable, "ruim ç.pdf"},
                      FailureCase{"Truncated", "truncated", OutputFolder::Usable, "ruim ç.pdf"},
                      FailureCase{"MissingInput", "missing", OutputFolder::Usable, "ruim ç.pdf"},
                      FailureCase{"EmptyList", "", OutputFolder::Usable, "no input files", true},
                      FailureCase{"OutputFolderMissing", "", OutputFolder::Missing, "cannot write"},
                      FailureCase{"OutputNameTakenByFolder", "", OutputFolder::FileNameTakenByFolder,
                                  "cannot write"},
                      FailureCase{"WriteFails", "", OutputFolder::NoRoomForTheOutput, "cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
