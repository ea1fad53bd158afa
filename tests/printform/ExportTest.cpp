// The exports of the report-filter base window, checked in the files they write.
#include "forms/C_Print_Form5.h"
#include "forms/U_Preview.h"
#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "tests/printform/Answers.h"
#include "tests/printform/TestDatabase.h"
#include "tests/printform/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QToolButton>
#include <QtTest/QTest>
#include <poppler/qt6/poppler-qt6.h>

using testsupport::answerModals;

namespace {

// Calls the export methods of the report form directly and reads the resulting workbooks and PDFs
// back to check their content. A fixture opens a query over three rows, and derived fixtures add a
// controlled program search path or a report bound to that query. Each export runs inside
// answerModals, since it blocks while a dialog is open, and the recorded dialogs are compared with
// the texts below. The two spreadsheet exports differ: exportar_excel2 keeps its workbook in the
// form, replaces files silently and reports failures in a message, while exportar_excel asks
// before replacing and throws.
const std::string kConcluido = "Exportação concluída! \r\nDeseja visualizar a planilha?";
const std::string kErro = "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";
const std::string kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const std::string kExportado = "Relatório exportado com sucesso";

class Exports : public TestDatabase {
protected:
    void SetUp() override {
        TestDatabase::SetUp();
        open("select codigo, peso, nome from lote order by codigo");
    }
    // Also used in the middle of a test to give the same form another result set, hence the close
    // before the SQL changes.
    void open(const QString& sql) {
        query_.close();
        query_.setSql({sql});
        query_.open();
    }
    void writeFile(const QString& file, const QByteArray& content) {
        QFile f(file);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray contentOf(const QString& file) {
        QFile f(file);
        // A file that cannot be opened reads as empty, which lets a test poll for one that does
        // not exist yet.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList names(const QList<xlsx::SheetData>& sheets) {
        QStringList n;
        for (const auto& s : sheets) n << s.name;
        return n;
    }

    platform::db::Query query_{nullptr, QStringLiteral("Data_Base")};
    // One form serves all calls within a test, so the workbook kept by exportar_excel2 carries
    // over from call to call.
    forms::TF_Print_Form5 form_{nullptr};
};

TEST_F(Exports, Excel2WritesTheReportSheetAndOneMoreThenOffersToOpenIt) {
    // The space and the "ç" check that the name reaches the disk unchanged.
    const QString file = path("lotes de março.xlsx");
    const auto seen = answerModals([&] { form_.exportar_excel2(&query_, file); }, press("No"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title.toStdString(), ".:: Processo Concluído ::.");
    EXPECT_EQ(seen[0].text.toStdString(), kConcluido);

    const auto sheets = xlsx::read(file);
    EXPECT_EQ(names(sheets).join(u'|').toStdString(), "Relatório|Sheet2");
    ASSERT_EQ(sheets.size(), 2);
    const auto& cells = sheets[0].cells;
    EXPECT_EQ(cells["A1"].text.toStdString(), "codigo");
    EXPECT_EQ(cells["C1"].text.toStdString(), "nome");
    // "n" marks a numeric cell, so the weight was not written as text.
    EXPECT_EQ(cells["B2"].type.toStdString(), "n");
    EXPECT_DOUBLE_EQ(cells["B2"].number, 1.5);
    EXPECT_EQ(cells["C2"].text.toStdString(), "Fazenda São João");
    EXPECT_FALSE(cells.contains("B3"));  // null
    EXPECT_EQ(cells["C4"].text.toStdString(), "Ñandú");
    EXPECT_TRUE(sheets[1].cells.isEmpty());
}

TEST_F(Exports, Excel2CalledAgainRewritesTheFirstSheetAndAppendsAnother) {
    const QString file = path("lotes.xlsx");
    answerModals([&] { form_.exportar_excel2(&query_, file); }, press("No"));
    // One row and one column, smaller than the first result, so that cells left over from it would
    // be noticed.
    open("select nome from lote where codigo = 1");
    const auto seen = answerModals([&] { form_.exportar_excel2(&query_, file); }, press("No"));
    ASSERT_EQ(seen.size(), 1);  // the file is replaced without a question
    const auto sheets = xlsx::read(file);
    EXPECT_EQ(names(sheets).join(u'|').toStdString(), "Relatório|Sheet2|Sheet3");
    ASSERT_FALSE(sheets.isEmpty());
    // Header plus one row. The first export also filled columns B and C and rows 3 and 4, so the
    // sheet was cleared before it was rewritten.
    EXPECT_EQ(sheets[0].cells.keys().join(u'|').toStdString(), "A1|A2");
    EXPECT_EQ(sheets[0].cells["A2"].text.toStdString(), "Fazenda São João");
}

TEST_F(Exports, Excel2OfAnEmptyQueryHoldsTheHeaderOnly) {
    open("select codigo, nome from lote where codigo < 0");
    const QString file = path("vazio.xlsx");
    answerModals([&] { form_.exportar_excel2(&query_, file); }, press("No"));
    const auto sheets = xlsx::read(file);
    ASSERT_EQ(sheets.size(), 2);
    // Two columns give two header cells, and no data row follows.
    EXPECT_EQ(sheets[0].cells.keys().join(u'|').toStdString(), "A1|B1");
}

TEST_F(Exports, Excel2FailuresEndInOneMessageAndNoFile) {
    // Makes "a-file" a plain file, so that the second path below uses a file as if it were a
    // folder.
    writeFile(path("a-file"), "x");
    // A folder that does not exist, a file in place of a folder, and a directory given as the
    // target itself.
    const QStringList badPaths = {path("missing/lotes.xlsx"), path("a-file/lotes.xlsx"), dir_.path()};
    for (const QString& bad : badPaths) {
        const auto seen = answerModals([&] { form_.exportar_excel2(&query_, bad); }, press("OK"));
        ASSERT_EQ(seen.size(), 1) << bad.toStdString();
        EXPECT_EQ(seen[0].title.toStdString(), "Information");
        EXPECT_EQ(seen[0].text.toStdString(), kErro);
    }
    query_.close();  // a closed data set is an error too
    const auto seen = answerModals([&] { form_.exportar_excel2(&query_, path("fechada.xlsx")); }, press("OK"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), kErro);
    EXPECT_FALSE(QFileInfo::exists(path("fechada.xlsx")));
    // The export does not create the absent folder either.
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

// "Yes" opens the spreadsheet: the desktop's program first (none on this platform), then an
// office suite found on the PATH, otherwise a warning.
class OpenSpreadsheet : public Exports {
protected:
    void SetUp() override {
        Exports::SetUp();
        // The environment belongs to the whole process, so the old value is kept and put back in
        // TearDown.
        oldPath_ = qgetenv("PATH");
        // The directory does not exist at this point; a test that wants a program to be found
        // creates it.
        qputenv("PATH", QFile::encodeName(path("bin")));
    }
    void TearDown() override {
        qputenv("PATH", oldPath_);
        Exports::TearDown();
    }
    QByteArray oldPath_;
};

TEST_F(OpenSpreadsheet, AnOfficeSuiteOnThePathOpensTheFile) {
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    const QString opened = path("opened.txt");
    writeFile(path("bin/soffice"), "#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(opened) + "'\n");
    // A newly written file is not executable, and without this permission it could not be started.
    QFile(path("bin/soffice")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString file = path("lotes.xlsx");
    const auto seen = answerModals([&] { form_.exportar_excel2(&query_, file); }, press("Yes"));
    EXPECT_EQ(seen.size(), 1);
    // The script runs as a separate process and may finish after the export returns, so the file
    // is polled. Trimming removes the newline that `echo` adds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentOf(opened).trimmed() == QFile::encodeName(file); }));
}

TEST_F(OpenSpreadsheet, WithoutAProgramAWarningShows) {
    // `agree` clicks "Yes" on the question and then "OK" on the warning, which has no "Yes"
    // button.
    const auto seen = answerModals([&] { form_.exportar_excel2(&query_, path("lotes.xlsx")); }, agree, 2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].title.toStdString(), ".:: Advertência ::.");
    EXPECT_EQ(seen[1].text.toStdString(),
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares "
              "estão instalado!");
}

TEST_F(Exports, ExcelAsksBeforeReplacingAFile) {
    const QString file = path("lotes.xlsx");
    writeFile(file, "antigo");
    auto seen = answerModals([&] { form_.exportar_excel(&query_, file, 0); }, press("No"));
    ASSERT_EQ(seen.size(), 1);  // no other message follows the "No"
    EXPECT_EQ(seen[0].title.toStdString(), "Warning");
    EXPECT_EQ(seen[0].text.toStdString(), kSobrescrever);
    // Declining leaves the old content in place, so the file is not truncated before the question.
    EXPECT_EQ(contentOf(file), QByteArray("antigo"));

    // The last argument limits the columns: 2 keeps `codigo` and `peso` and drops `nome`.
    seen = answerModals([&] { form_.exportar_excel(&query_, file, 2); }, agree, 2);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].title.toStdString(), "Information");
    EXPECT_EQ(seen[1].text.toStdString(), kExportado);
    const auto sheets = xlsx::read(file);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name.toStdString(), "Sheet1");
    // A header and three rows; B3 is absent because the second row has no weight.
    EXPECT_EQ(sheets[0].cells.keys().join(u'|').toStdString(), "A1|A2|A3|A4|B1|B2|B4");  // two columns
    // Above 2147483647, the largest signed 32-bit value, so a code narrowed to `int` on its way to
    // the cell would fail here.
    EXPECT_DOUBLE_EQ(sheets[0].cells["A4"].number, 3000000000.0);
}

TEST_F(Exports, ExcelFailuresReachTheCallerAndRestoreTheCursor) {
    const QString file = path("missing/lotes.xlsx");
    const auto seen = answerModals(
        [&] { EXPECT_THROW(form_.exportar_excel(&query_, file, 0), platform::Exception); }, press("OK"));
    EXPECT_TRUE(seen.isEmpty());
    // Null means that no override cursor is left on the stack, even though the export ended in an
    // exception.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Adds a one-field report over the fixture's query. The field starts 20 mm from the left margin, a
// distance that the position check relies on.
class PdfExport : public Exports {
protected:
    void SetUp() override {
        Exports::SetUp();
        report_.detail().height = 8;
        report_.detail().elements.push_back(
            platform::report::field(QStringLiteral("nome"), QRectF(20, 0, 100, 6), platform::report::arial(10)));
        report_.setDataPipeline(&query_);
    }
    platform::report::Report report_;
};

TEST_F(PdfExport, WritesTheReportAndConfirms) {
    const QString file = path("lotes.pdf");
    const auto seen = answerModals([&] { form_.exportar_pdf(&report_, file); }, press("OK"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), kExportado);

    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), 1);
    const std::unique_ptr<Poppler::Page> page = pdf->page(0);
    // An empty rectangle asks Poppler for the text of the whole page.
    EXPECT_TRUE(page->text(QRectF()).contains(QStringLiteral("Fazenda São João")));
    bool found = false;
    for (const auto& box : page->textList()) {
        // The list holds one box per word, so a single-word name is looked up; "Fazenda São João"
        // would be spread over three boxes.
        if (box->text() != QStringLiteral("Ñandú")) continue;
        found = true;
        // Poppler measures in points, 72 to the inch, and an inch is 25.4 mm.
        const double mm = 25.4 / 72;
        // 6.35 + 20 gives 26.35 mm, about 74.7 points, with half a millimetre allowed either way.
        EXPECT_NEAR(box->boundingBox().left() * mm, 6.35 + 20, 0.5);  // margin + field's left
    }
    // Without this the test would pass when no box matched, since the position check would not
    // run.
    EXPECT_TRUE(found);
}

TEST_F(PdfExport, AsksBeforeReplacingAFile) {
    const QString file = path("lotes.pdf");
    writeFile(file, "antigo");
    auto seen = answerModals([&] { form_.exportar_pdf(&report_, file); }, press("No"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].text.toStdString(), kSobrescrever);
    EXPECT_EQ(contentOf(file), QByteArray("antigo"));

    seen = answerModals([&] { form_.exportar_pdf(&report_, file); }, agree, 2);
    ASSERT_EQ(seen.size(), 2);
    // The PDF signature at the start shows that the old text was replaced and not appended to.
    EXPECT_TRUE(contentOf(file).startsWith("%PDF"));
}

TEST_F(PdfExport, PreviewShowsTheReportModallyAndReleasesTheWindow) {
    // Preview returns after the window closes, so the callback has to close it with Escape.
    const auto seen = answerModals([&] { form_.Preview(form_.B_Visualiza, &report_); },
                                   [](QWidget* d) {
                                       EXPECT_EQ(d, forms::F_Preview);
                                       QTest::keyClick(d, Qt::Key_Escape);
                                   });
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_Preview");
    EXPECT_EQ(forms::F_Preview, nullptr);
    // Carries out deletions still pending from the closed window before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
