// The accounting-inconsistency window on the embedded plant database: its tool bar, statement,
// grid with the footer count, header lines, printing, and its list printed to PDF and read back.
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "tests/forms/BrazilianLocale.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"
#include "tests/report/PdfText.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <optional>

using forms::F_ProcessarContabilizacaoInconsistencia;
using plantdb::test::run;

namespace {

constexpr double tolerance = 0.5;  // mm
constexpr double margin = 6.35;
// The first data row stands 6.35 + 38.1 = 44.45 mm from the top of the page.
constexpr double detailTop = margin + 38.1;
// 296.863 - 19.05 - 5.027 = 272.786 mm; 296.863 is the page height that the header test expects of
// the PDF.
constexpr double footerTop = 296.863 - 19.05 - 5.027;

class InconsistencyForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        host_ = std::make_unique<plantdb::test::HostDatabase>(database_.location());
        run(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                           "VALUES (1, 'Frigorífico Vale do Araguaia Ltda')"));
    }
    // The window goes before the host database, because its query is still open on that
    // connection. Setting the global to null keeps the next test from finding a deleted window
    // there.
    void TearDown() override {
        delete std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr);
        host_.reset();
    }
    // The parameter names are bound without the colon they carry in the statement; the date goes
    // in as ISO text.
    static void record(int empresa, const QString& data, int chave, const QString& especie, const QString& documento,
                       const QString& descricao) {
        run(QStringLiteral("INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                           "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                           "VALUES (:e, :d, :c, :s, :doc, :desc)"),
            {{"e", empresa}, {"d", data}, {"c", chave}, {"s", especie}, {"doc", documento}, {"desc", descricao}});
    }
    // The window as the error dialog makes it, shown (its creation handler runs on showing).
    forms::TF_ProcessarContabilizacaoInconsistencia& open() {
        auto* form = platform::Application::instance().createForm(F_ProcessarContabilizacaoInconsistencia);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return *form;
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    plantdb::test::TestPlantDatabase database_;
    std::unique_ptr<plantdb::test::HostDatabase> host_;
};

TEST_F(InconsistencyForm, WindowToolBarAndStatement) {
    auto& form = open();
    EXPECT_EQ(form.windowTitle().toStdString(), "Inconsistências Contábeis");
    EXPECT_EQ(form.size(), QSize(885, 560));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    // ToolButton1 ends at 66 + 8 = 74, which is where B_Imprime has to start.
    EXPECT_EQ(form.ToolButton1->geometry().left(), 66);
    EXPECT_EQ(form.ToolButton1->width(), 8);
    EXPECT_EQ(form.B_Imprime->geometry(), QRect(74, form.B_Sair->y(), 65, 26));
    EXPECT_EQ(form.B_Imprime->text().toStdString(), "&Imprime");
    EXPECT_EQ(form.B_Imprime->toolTip().toStdString(), "Imprimir o relatório");
    EXPECT_EQ(form.Q_Inconsistencia->databaseName().toStdString(), "Data_Base");
    // The lines are joined with '|' so that a moved line break shows up too; the final "| " is a
    // last line holding one space.
    EXPECT_EQ(form.Q_Inconsistencia->sql().join(u'|').toStdString(),
              "select i.*,|       substr(i.descricao_erro, 1, 250) descricao|"
              "  from vorta_fis.inconsistencia_contabilizacao i|order by i.data,|         i.especie| ");
    // Nothing in the test opens the query: open() just shows the window, so the window did it
    // itself. Rows must therefore be recorded before open() to be listed.
    EXPECT_TRUE(form.Q_Inconsistencia->active());
}

// The rows are recorded in the reverse of the expected order, so it takes the statement's sorting
// by date and then kind to put them right.
TEST_F(InconsistencyForm, GridShowsTheColumnsInDateAndKindOrderWithTheDescriptionCut) {
    const QString longText = QString(600, u'z');
    record(2, QStringLiteral("2026-12-14"), 30, QStringLiteral("NF-e"), QStringLiteral("DOC-30"), longText);
    record(1, QStringLiteral("2026-12-13"), 20, QStringLiteral("CT-e"), QStringLiteral("DOC-20"), QStringLiteral("b"));
    record(1, QStringLiteral("2026-12-13"), 10, QStringLiteral("Boleto"), QStringLiteral("DOC-10"), QStringLiteral("a"));
    auto& form = open();
    platform::widgets::DBGrid& grid = *form.cxGrid1;
    QStringList shown;
    // Builds "title=width" for the visible columns, for example "Empresa=76"; the uncut
    // DESCRICAO_ERRO is fetched as well but stays hidden.
    for (int i = 0; i < grid.fieldCount(); ++i) {
        if (grid.isColumnHidden(i)) continue;
        shown << grid.model()->headerData(i, Qt::Horizontal).toString() + u'=' + QString::number(grid.columnWidth(i));
    }
    shown.last() = shown.last().section(u'=', 0, 0);  // the last column takes the rest of the width
    EXPECT_EQ(shown.join(u' ').toStdString(), "Empresa=76 Data=74 Chave=69 Espécie=126 Documento=146 Descrição");
    EXPECT_EQ(grid.horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    const int descricao = grid.fieldIndex(QStringLiteral("DESCRICAO"));
    // Left edge plus width equals the viewport's width, so the last column ends exactly at the
    // grid's edge, with no gap and nothing cut off.
    EXPECT_EQ(grid.columnViewportPosition(descricao) + grid.columnWidth(descricao), grid.viewport()->width());

    // Looks the column up by field name, so hidden fields can be read as well.
    const auto cell = [&](int row, const char* field) {
        return grid.model()->index(row, grid.fieldIndex(QString::fromLatin1(field))).data(Qt::DisplayRole);
    };
    ASSERT_EQ(grid.countRows(10), 3);
    // The first two rows share 13/12, so the kind decides: "Boleto" sorts before "CT-e" although
    // it was recorded last.
    EXPECT_EQ(cell(0, "DOCUMENTO").toString().toStdString(), "DOC-10");  // date, then kind
    EXPECT_EQ(cell(1, "DOCUMENTO").toString().toStdString(), "DOC-20");
    EXPECT_EQ(cell(2, "DESCRICAO").toString().size(), 250);
    EXPECT_EQ(cell(2, "DESCRICAO_ERRO").toString().size(), 600);
    const QModelIndex date = grid.model()->index(0, grid.fieldIndex(QStringLiteral("DATA")));
    // The date format lives in the column's delegate and not in the model's value, so the delegate
    // is asked for the text it would paint.
    EXPECT_EQ(static_cast<QStyledItemDelegate*>(grid.itemDelegateForIndex(date))
                  ->displayText(date.data(), QLocale())
                  .toStdString(),
              "13/12/2026");
}

// The grid lists; it is not the column-stepping kind of grid: Enter there is the Enter of any
// field (swallowed, on to the next control) and never walks onto the hidden columns.
TEST_F(InconsistencyForm, EnterInTheGridDoesNotStepThroughTheColumns) {
    record(1, QStringLiteral("2026-12-13"), 10, QStringLiteral("Boleto"), QStringLiteral("DOC-10"), QStringLiteral("a"));
    auto& form = open();
    // Key focus needs an active window; without one focusWidget() could be null in the loop below.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    platform::widgets::DBGrid& grid = *form.cxGrid1;
    grid.setFocus();
    const int selected = grid.selectedIndex();
    int reachedTheGrid = 0;
    QObject::connect(&grid, &platform::widgets::DBGrid::enterPressed, [&] { ++reachedTheGrid; });
    // One press more than there are fields, hidden ones included, so a grid that stepped would be
    // seen moving. Each press goes to whichever widget has the focus, since Enter may have moved
    // it on.
    for (int i = 0; i < grid.fieldCount() + 1; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid.selectedIndex(), selected);
    }
    EXPECT_EQ(reachedTheGrid, 0);
}

struct FooterCase {
    const char* name;
    bool brazilian;
    const char* text;
};

void PrintTo(const FooterCase& c, std::ostream* os) { *os << c.name; }

class Footer : public InconsistencyForm, public ::testing::WithParamInterface<FooterCase> {};

TEST_P(Footer, CountsTheRowsWithThousandsGroupingUnderTheCompanyColumn) {
    // The recursive query makes the rows 1 to 1234 in one statement; four digits are the fewest
    // that show a thousands separator.
    run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                       "INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE) "
                       "SELECT 1, '2026-12-14', i FROM n"));
    // The optional keeps the locale to the end of the test, and it is set before open() so that
    // the window is built and counted under it.
    std::optional<formstest::BrazilianLocale::Scope> locale;
    if (GetParam().brazilian) locale.emplace();
    auto& form = open();
    EXPECT_EQ(form.cxGrid1Footer->text().toStdString(), GetParam().text);
    // Both left edges are brought into the window's coordinates before they are compared. The
    // column position counts from the grid's viewport, not from the grid with its frame, so the
    // viewport does the mapping.
    const QPoint footerLeft = form.cxGrid1Footer->mapTo(&form, QPoint(0, 0));
    const QPoint columnLeft = form.cxGrid1->viewport()->mapTo(
        &form, QPoint(form.cxGrid1->columnViewportPosition(form.cxGrid1->fieldIndex(QStringLiteral("CODIGO_EMPRESA"))), 0));
    EXPECT_EQ(footerLeft.x(), columnLeft.x());
    EXPECT_EQ(form.cxGrid1Footer->width(), 76);
    // height() - 1 is the grid's last pixel row; the footer has to start below it.
    EXPECT_GT(footerLeft.y(), form.cxGrid1->mapTo(&form, QPoint(0, form.cxGrid1->height() - 1)).y());
}

INSTANTIATE_TEST_SUITE_P(Locales, Footer,
                         ::testing::Values(FooterCase{"C", false, "Total:1,234"},
                                           FooterCase{"Brazil", true, "Total:1.234"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InconsistencyForm, AnEmptyTableCountsNothing) {
    auto& form = open();
    EXPECT_TRUE(form.Q_Inconsistencia->isEmpty());
    EXPECT_EQ(form.cxGrid1Footer->text().toStdString(), "Total:0");
}

TEST_F(InconsistencyForm, HeaderLinesComeFromTheSessionsCompanyAndTheServersDate) {
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto& form = open();
    // The stored name is in mixed case; the window shows it in capitals, accented letters
    // included.
    EXPECT_EQ(form.sEmpresaContabil.toStdString(), "FRIGORÍFICO VALE DO ARAGUAIA LTDA");
    EXPECT_EQ(form.sPeriodoContabil.toStdString(), (today + " a " + today).toStdString());
    // The header lines belong to the window that was opened, so the first window is deleted and a
    // new one opened after the session's company changes to 0.
    delete std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr);

    run(QStringLiteral("SELECT vorta_pkg_vorta_set_empresa(0)"));
    EXPECT_EQ(open().sEmpresaContabil.toStdString(), "<Todas>");
}

TEST_F(InconsistencyForm, ImprimeGoesToThePrinterThroughThePrintDialog) {
    record(1, QStringLiteral("2026-12-14"), 1, QStringLiteral("NF-e"), QStringLiteral("DOC-1"), QStringLiteral("x"));
    auto& form = open();
    int beforePrint = 0;
    // The handler is wrapped, not replaced: it counts and then still runs the original, so the
    // report would be filled as usual if the dialog were accepted.
    const auto fill = form.Relatorio->beforePrint;
    form.Relatorio->beforePrint = [&] { ++beforePrint; fill(); };
    bool printDialog = false;
    const auto seen = testsupport::answerModals([&] { QTest::mouseClick(form.B_Imprime, Qt::LeftButton); },
                                                [&](QWidget* dialog) {
                                                    printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
                                                    static_cast<QDialog*>(dialog)->reject();
                                                });
    EXPECT_EQ(seen.size(), 1);
    EXPECT_TRUE(printDialog);
    EXPECT_EQ(form.Relatorio->deviceType().toStdString(), "Printer");
    EXPECT_EQ(beforePrint, 0);  // cancelled: nothing printed
}

// --- The printed list -------------------------------------------------------------------------

class PrintedList : public InconsistencyForm {
protected:
    // Opens the window itself, so the rows have to be recorded first. Device and file name must be
    // set before print(), and the file is read back once print() has returned.
    pdftext::Document print() {
        auto& form = open();
        form.Relatorio->setDeviceType(QStringLiteral("PDF"));
        form.Relatorio->setTextFileName(path("inconsistencias.pdf"));
        form.Relatorio->print();
        return pdftext::read(path("inconsistencias.pdf"));
    }
    // Searches from a point 1.5 mm below the expected top, because texts such as the date stand on
    // the page more than once and the nearest one is meant. The nearest may still be far away, so
    // its position is then checked. A failed ASSERT leaves only this helper, and the caller goes
    // on to the next text.
    static void expectAt(const pdftext::Document& pdf, const QString& text, double left, double top) {
        const QRectF found = pdf.nearest(0, text, {left, top + 1.5});
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        EXPECT_NEAR(found.left(), left, tolerance) << text.toStdString();
        EXPECT_NEAR(found.top(), top, 0.8) << text.toStdString();
    }
};

TEST_F(PrintedList, HeaderAndFooterStandAtTheirPlaces) {
    record(1, QStringLiteral("2026-12-14"), 77, QStringLiteral("NF-e"), QStringLiteral("DOC-77"), QStringLiteral("x"));
    const pdftext::Document pdf = print();
    ASSERT_EQ(pdf.pages.size(), 1u);
    // A4: the writer takes the standard size the report's paper stands for.
    EXPECT_NEAR(pdf.pageSizeMm.width(), 210.079, tolerance);
    EXPECT_NEAR(pdf.pageSizeMm.height(), 296.863, tolerance);

    // The left edge of right-aligned text depends on its width, so the right one is compared: 6.35
    // + 99.748 + 97.102 = 203.2 mm.
    const QRectF title = pdf.nearest(0, QStringLiteral("Relação Inconsistências Contabilização"), {150, 20});
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.right(), margin + 99.748 + 97.102, tolerance);  // right-aligned
    EXPECT_NEAR(title.top(), margin + 11.377, 0.8);

    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The offsets count from the margin, so the date cell is expected 6.35 + 13.229 = 19.579 mm
    // from the left and 6.35 + 38.1 = 44.45 mm from the top.
    const struct {
        QString text;
        double left, top;
    } placed[] = {
        {QStringLiteral("Empresa:"), 0.794, 20.638},
        {QStringLiteral("FRIGORÍFICO VALE DO ARAGUAIA LTDA"), 15.61, 20.638},
        {QStringLiteral("Período:"), 2.117, 25.4},
        {today + QStringLiteral(" a ") + today, 15.61, 25.4},
        {QStringLiteral("Empresa"), 0.794, 33.338},
        {QStringLiteral("Data"), 13.229, 33.338},
        {QStringLiteral("Chave"), 40.217, 33.338},
        {QStringLiteral("Espécie"), 49.477, 33.338},
        {QStringLiteral("Documento"), 86.519, 33.338},
        {QStringLiteral("Descrição"), 107.95, 33.338},
        {QStringLiteral("14/12/2026"), 13.229, 38.1},
        {QStringLiteral("NF-e"), 49.213, 38.1},
        {QStringLiteral("DOC-77"), 86.519, 38.1},
        {QStringLiteral("x"), 107.95, 38.1},
    };
    for (const auto& p : placed) expectAt(pdf, p.text, margin + p.left, margin + p.top);

    const QRectF chave = pdf.nearest(0, QStringLiteral("77"), {margin + 40, detailTop + 1.5});
    EXPECT_NEAR(chave.right(), margin + 30.956 + 17.463, tolerance);  // right-aligned

    expectAt(pdf, QStringLiteral("Vorta - Sistemas Corporativos - RB"), margin, footerTop + 0.794);
    expectAt(pdf, QStringLiteral("Emissão:"), margin + 138.377, footerTop + 0.794);
    expectAt(pdf, today, margin + 153.723, footerTop + 0.794);
    expectAt(pdf, QStringLiteral("Pag.:"), margin + 178.859, footerTop + 0.794);
    const QRectF page = pdf.nearest(0, QStringLiteral("1"), {margin + 200, footerTop + 2});
    EXPECT_NEAR(page.right(), margin + 202.142, tolerance);
}

// The 120 words come to 1092 letters and digits plus 119 spaces, 1211 characters, far past the
// grid's 250. The two dates fix which row is printed first.
TEST_F(PrintedList, TheWholeDescriptionGrowsTheRowAndKeepsEmptyLines) {
    QStringList words;
    for (int i = 1; i <= 120; ++i) words << QStringLiteral("palavra%1").arg(i);
    record(1, QStringLiteral("2026-12-13"), 1, QStringLiteral("NF-e"), QStringLiteral("DOC-1"), words.join(u' '));
    record(1, QStringLiteral("2026-12-14"), 2, QStringLiteral("NF-e"), QStringLiteral("DOC-2"),
           QStringLiteral("Primeira\n\nTerceira"));
    const pdftext::Document pdf = print();
    ASSERT_EQ(pdf.pages.size(), 1u);
    const QRectF last = pdf.nearest(0, QStringLiteral("palavra120"), {margin + 150, detailTop + 40});
    ASSERT_FALSE(last.isNull());  // past the 250 characters of the grid
    std::vector<double> lineTops;  // the description's lines, top to bottom
    for (const pdftext::Word& w : pdf.pages[0]) {
        if (!w.text.startsWith(QStringLiteral("palavra"))) continue;
        EXPECT_LE(w.mm.right(), margin + 107.95 + 85.461 + 0.1) << w.text.toStdString();
        // Words of one line have nearly the same top, so a word starts a new line only when it
        // lies more than 1 mm below the last line noted; this relies on the words coming from top
        // to bottom.
        if (lineTops.empty() || w.mm.top() > lineTops.back() + 1) lineTops.push_back(w.mm.top());
    }
    ASSERT_GE(lineTops.size(), 8u);
    EXPECT_NEAR(lineTops.front(), detailTop, 0.8);
    // The line pitch is measured, not written as a number, so the check of the empty line does not
    // depend on the font.
    const double pitch = lineTops[1] - lineTops[0];

    const QRectF doc2 = pdf.nearest(0, QStringLiteral("DOC-2"), {margin + 90, last.top()});
    EXPECT_GT(doc2.top(), last.top());  // the second row starts below the grown first one
    const QRectF primeira = pdf.nearest(0, QStringLiteral("Primeira"), {margin + 110, doc2.top()});
    const QRectF terceira = pdf.nearest(0, QStringLiteral("Terceira"), {margin + 110, doc2.top() + 7});
    EXPECT_NEAR(primeira.top(), doc2.top(), tolerance);
    // From "Primeira" over the empty line to "Terceira" is two pitches; one pitch would mean that
    // the empty line was dropped.
    EXPECT_NEAR(terceira.top() - primeira.top(), 2 * pitch, 0.2);  // the empty line is kept
}

}  // namespace
