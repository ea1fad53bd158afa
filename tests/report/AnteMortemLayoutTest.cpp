// The two ante-mortem pages as printed to PDF, read back with poppler: texts at their places,
// pages, groups, continued rows, hidden travel time, fonts and awkward data.
#include "platform/app/Exceptions.h"
#include "reports/antemortem/AnteMortemLayouts.h"
#include "tests/report/AnteMortemSampleData.h"
#include "tests/report/PdfText.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <numeric>
#include <gtest/gtest.h>
#include <poppler/qt6/poppler-qt6.h>

namespace {

constexpr double tolerance = 0.5;  // mm
// Also in mm. The bands start at this distance from the left and top edges, and the footer ends at
// the same distance from the bottom.
constexpr double margin = 6.35;
// Band tops on a front page whose first group starts the page.
constexpr double headerTop = margin;
// The page header is 62.4 mm high and the group caption below it 4.2 mm, so the first row starts
// at 6.35 + 62.4 + 4.2 = 72.95 mm.
constexpr double groupHeaderTop = margin + 62.4;
constexpr double firstRowTop = groupHeaderTop + 4.2;
// The height of a row whose texts fit; a long name or certificate list makes it taller.
constexpr double rowHeight = 10.8;
// The footer is 47.6 mm high and stands on the bottom margin of the 297 mm page, at 243.05 mm,
// however few rows there are.
constexpr double footerTop = 297 - margin - 47.6;
// The totals follow the last row directly: 72.95 + 3 x 10.8 = 105.35 mm. This holds just for pages
// with three rows of normal height in one group.
constexpr double summaryTop = firstRowTop + 3 * rowHeight;  // after three rows
// Column of the lot numbers, page coordinates.
constexpr double lotColumnLeft = margin + 0.0, lotColumnRight = margin + 7.4;

enum class Layout { Front, Back };

// One text and the place where it must be printed. The box is relative to its band, so the same
// numbers serve any row once bandTop says where the band starts.
struct Placed {
    const char* what;  // test name
    Layout layout;
    const char* text;
    double bandTop;  // mm from the page's top
    QRectF box;      // mm inside the band
    Qt::Alignment alignment;
    bool rotated = false;
};

// GoogleTest calls this when it has to show a parameter; without it the struct would be printed as
// raw bytes.
void PrintTo(const Placed& p, std::ostream* os) { *os << p.what; }

// Where the text's box must stand, checked along the alignment that fixes it.
void expectPlaced(const QRectF& found, const Placed& p) {
    // Bands start at the left margin, so the box is moved right by the margin and down by the top
    // of its band to get page coordinates.
    const QRectF box = p.box.translated(margin, p.bandTop);
    // A text that was not found arrives as a null rectangle. The assertion leaves this function
    // only; the calling test goes on.
    ASSERT_FALSE(found.isNull()) << p.text << " not found";
    // A rotated text runs down the box: its own horizontal alignment acts vertically.
    const Qt::Alignment along = p.alignment & Qt::AlignHorizontal_Mask;
    // From here on "along" is the reading direction and "across" is at right angles to it, so
    // upright and rotated texts share the first check.
    const Qt::Alignment across = p.alignment & Qt::AlignVertical_Mask;
    const double alongStart = p.rotated ? found.top() : found.left();
    const double alongEnd = p.rotated ? found.bottom() : found.right();
    const double boxStart = p.rotated ? box.top() : box.left();
    const double boxEnd = p.rotated ? box.bottom() : box.right();
    // Only the edge or centre fixed by the alignment is compared. The other end depends on the
    // width of the glyphs and may lie well inside the box.
    if (along & Qt::AlignHCenter) EXPECT_NEAR((alongStart + alongEnd) / 2, (boxStart + boxEnd) / 2, tolerance) << p.text;
    else if (along & Qt::AlignRight) EXPECT_NEAR(alongEnd, boxEnd, tolerance) << p.text;
    else EXPECT_NEAR(alongStart, boxStart, tolerance) << p.text;

    if (p.rotated) {
        // A centred text could pass the position checks without being turned, so its shape is
        // checked as well: a turned one is taller than wide.
        EXPECT_GT(found.height(), found.width()) << p.text << " is not turned";
        if (across & Qt::AlignVCenter) EXPECT_NEAR(found.center().x(), box.center().x(), tolerance) << p.text;
        else EXPECT_NEAR(found.right(), box.right(), tolerance) << p.text;  // the glyphs' tops face right
    } else {
        if (across & Qt::AlignVCenter) EXPECT_NEAR(found.center().y(), box.center().y(), tolerance) << p.text;
        else EXPECT_NEAR(found.top(), box.top(), tolerance) << p.text;
    }
}

// Words of a page that stand in a column (by their centre), top to bottom.
std::vector<pdftext::Word> wordsInColumn(const pdftext::Document& doc, int page, double left, double right) {
    // The upper limit lies 5 mm above the first row, at 67.95 mm. A row continued from the page
    // before starts right under the header at 68.75 mm, without a group caption, and must still be
    // found.
    std::vector<pdftext::Word> words;
    for (const pdftext::Word& w : doc.pages[size_t(page)])
        if (w.mm.center().x() > left && w.mm.center().x() < right && w.mm.top() > firstRowTop - 5 &&
            w.mm.bottom() < footerTop)
            words.push_back(w);
    return words;
}

// A word that is not a number turns into 0, so stray text in the lot column spoils the comparison
// in the tests instead of being overlooked.
std::vector<int> lotsOnPage(const pdftext::Document& doc, int page) {
    std::vector<int> lots;
    for (const auto& w : wordsInColumn(doc, page, lotColumnLeft, lotColumnRight)) lots.push_back(w.text.toInt());
    return lots;
}

// A folder and a sample database per test.
class AnteMortemPages : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Prints the lots added so far and reads the file back. Lots therefore have to be added before
    // the call.
    pdftext::Document front(bool hideTravelTime = false) {
        printAnteMortemFront(data_.openRelatorio(), hideTravelTime, path("relatorio.pdf"));
        return pdftext::read(path("relatorio.pdf"));
    }

    // Declared before the database, which is created inside this folder. Destruction runs in
    // reverse, so the database is gone before its folder is removed.
    QTemporaryDir dir_;
    sample::Database data_{dir_.path()};
};

// --- Every band of both layouts: a sample of elements at their places ------------------------

class ElementPlaces : public ::testing::TestWithParam<Placed> {
protected:
    // The cases only read the two documents, so these are printed once for each instantiation of
    // the suite and not once per element.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        data_ = std::make_unique<sample::Database>(dir_->path());
        data_->add(sample::lots(3));
        printAnteMortemFront(data_->openRelatorio(), false, dir_->filePath("relatorio.pdf"));
        printAnteMortemBack(data_->openVerso(), dir_->filePath("verso.pdf"));
        frontPdf_ = std::make_unique<pdftext::Document>(pdftext::read(dir_->filePath("relatorio.pdf")));
        backPdf_ = std::make_unique<pdftext::Document>(pdftext::read(dir_->filePath("verso.pdf")));
    }
    static void TearDownTestSuite() {
        frontPdf_.reset();
        backPdf_.reset();
        // The database lies in the folder and goes first.
        data_.reset();
        dir_.reset();
    }
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline std::unique_ptr<sample::Database> data_;
    static inline std::unique_ptr<pdftext::Document> frontPdf_, backPdf_;
};

TEST_P(ElementPlaces, TextStandsInItsBox) {
    const Placed& p = GetParam();
    const pdftext::Document& doc = p.layout == Layout::Front ? *frontPdf_ : *backPdf_;
    ASSERT_EQ(doc.pages.size(), 1u);
    // Texts such as "10", "Lote" or "TOTAL" stand on the page more than once. The occurrence
    // closest to the middle of the expected box is the one to measure.
    expectPlaced(doc.nearest(0, QString::fromUtf8(p.text), p.box.translated(margin, p.bandTop).center()), p);
}

constexpr Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight, VC = Qt::AlignVCenter;
// Details are checked in the second row, so a wrong row height would show as well. Its top is
// 72.95 + 10.8 = 83.75 mm.
constexpr double row2 = firstRowTop + rowHeight;

// The expected values come from the three sample lots: 10 males and 5 females in each give the
// totals 30, 15 and 45, and three rows put the totals at summaryTop.
const Placed frontPlaces[] = {
    {"HeaderMinistry", Layout::Front, "MINISTÉRIO DA AGRICULTURA E", headerTop, {1.1, 0.5, 51.2, 3.4}, C | VC},
    {"HeaderFormTitle", Layout::Front, "FORMULÁRIO ANTE", headerTop, {158.2, 3.3, 38.1, 3.4}, C},
    {"HeaderQuotedTitle", Layout::Front, "\"ANTE MORTEM\"", headerTop, {52.1, 11.3, 106.7, 3.4}, C},
    {"HeaderDepartment", Layout::Front, "PRODUTOS DE ORIGEM ANIMAL", headerTop, {1.1, 16.9, 51.3, 3.4}, C | VC},
    {"HeaderFirmCaption", Layout::Front, "Firma:", headerTop, {0.8, 21.1, 7.9, 3.4}, L},
    {"HeaderFirmField", Layout::Front, "1 - FRIGORIFICO MODELO LTDA", headerTop, {10.0, 21.1, 78.1, 3.4}, L},
    {"HeaderSifField", Layout::Front, "1234", headerTop, {158.2, 21.9, 38.6, 5.0}, C | VC},
    {"HeaderLocationField", Layout::Front, "ARAGUAINA/TO", headerTop, {16.4, 24.8, 36.5, 3.4}, L},
    {"HeaderBubalinos", Layout::Front, "Bubalinos ( )", headerTop, {111.1, 24.8, 17.2, 2.9}, L},
    {"HeaderSentence", Layout::Front, "COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 15/12/2026, O SEGUINTE ABATE:",
     headerTop, {0.8, 29.3, 196.8, 4.2}, C},
    {"HeaderOrigin", Layout::Front, "P R O C E D Ê N C I A (1)", headerTop, {52.1, 35.7, 95.5, 3.7}, C},
    {"HeaderMalesRotated", Layout::Front, "MACHOS", headerTop, {34.7, 39.9, 4.8, 21.7}, C | VC, true},
    {"HeaderTravelRotated", Layout::Front, "TP - Viag", headerTop, {152.4, 42.0, 3.7, 16.1}, L | VC, true},
    {"HeaderCertificates", Layout::Front, "GUIA DE TRÂNSITO", headerTop, {159.9, 42.0, 36.3, 4.8}, C},
    {"HeaderProperty", Layout::Front, "Propriedade/Município", headerTop, {91.9, 46.7, 48.2, 4.8}, C},
    {"HeaderPens", Layout::Front, "Curral", headerTop, {7.9, 51.2, 22.2, 4.8}, C},
    {"GroupCaption", Layout::Front, "INDICAÇÃO DE PRÉ HABILITAÇÃO (4)", groupHeaderTop, {0.0, 0.5, 196.8, 3.8}, C},
    {"GroupDestination", Layout::Front, "UE", groupHeaderTop, {139.2, 0.8, 17.2, 3.2}, C},
    {"DetailLot", Layout::Front, "2", row2, {0.8, 0.3, 6.3, 4.2}, C},
    {"DetailPens", Layout::Front, "C02", row2, {7.9, 0.0, 22.5, 8.2}, C},
    {"DetailMales", Layout::Front, "10", row2, {32.8, 0.3, 8.2, 4.2}, R},
    {"DetailFemales", Layout::Front, "5", row2, {43.6, 0.0, 7.4, 4.2}, R},
    {"DetailRancher", Layout::Front, "JOAO DA SILVA", row2, {52.6, 0.0, 37.5, 8.2}, L},
    {"DetailOrigin", Layout::Front, "FAZENDA BOA VISTA/ARAGUAINA", row2, {91.8, 0.0, 47.4, 8.2}, L},
    {"DetailState", Layout::Front, "TO", row2, {140.5, 0.0, 4.5, 8.2}, C},
    {"DetailTransport", Layout::Front, "CA", row2, {146.0, 0.0, 2.9, 3.2}, C},
    {"DetailTravelTime", Layout::Front, "17", row2, {151.1, 0.0, 6.6, 4.2}, L},
    {"DetailCertificates", Layout::Front, "123456", row2, {159.5, 0.0, 37.1, 10.8}, C},
    {"SummaryCaption", Layout::Front, "SUBTOTAIS =>", summaryTop, {1.3, 1.9, 27.3, 4.2}, R},
    {"SummaryMales", Layout::Front, "30", summaryTop, {32.0, 1.9, 9.0, 3.7}, R},
    {"SummaryFemales", Layout::Front, "15", summaryTop, {43.4, 2.1, 7.7, 3.7}, R},
    {"SummaryGrandCaption", Layout::Front, "TOTAL GERAL PROGRAMADO PARA O ABATE ===>", summaryTop,
     {56.6, 1.9, 101.1, 4.2}, R},
    {"SummaryGrandTotal", Layout::Front, "45", summaryTop, {184.4, 2.1, 11.6, 3.7}, R},
    {"FooterNoteOne", Layout::Front, "( 1 ) Dar o nome também da propriedade e do proprietário", footerTop,
     {0.8 + 1.6, 2.4, 196.3, 3.7}, L},  // after the two leading blanks
    {"FooterFlexibleLines", Layout::Front, "*A quantidade de linhas por pré-habilitação é flexível,", footerTop,
     {1.1, 18.5, 154.0, 3.7}, L},
    {"FooterDateCaption", Layout::Front, "Data:", footerTop, {0.0, 42.9, 8.7, 4.2}, L},
    {"FooterCommunicationDate", Layout::Front, "14/12/2026", footerTop, {10.1, 43.1, 29.1, 4.2}, L},
    {"FooterStamp", Layout::Front, "Carimbo e Assinatura (Abatedouro e Frigorífico)", footerTop,
     {76.5, 43.1, 85.7, 4.0}, C},
    {"FooterPageCaption", Layout::Front, "Pag.:", footerTop, {184.4, 43.1, 7.4, 4.0}, L},
    {"FooterPageNumber", Layout::Front, "1", footerTop, {195.0, 43.1, 1.9, 4.0}, L},
};

// The back page is laid out as a single band, so its boxes are all measured from the top margin.
const Placed backPlaces[] = {
    {"Title", Layout::Back, "INSPEÇÃO \"ANTE MORTEM\"", margin, {0.5, 0.0, 196.0, 4.8}, C},
    {"Programmed", Layout::Back, "( 1 ) ABATE PROGRAMADO", margin, {0.5, 8.2, 50.5, 3.7}, L},
    {"SeeOverleaf", Layout::Back, "( VIDE VERSO )", margin, {50.8, 8.2, 45.0, 3.7}, L},
    {"Box2Title", Layout::Back, "( 2 ) ANIMAIS MORTOS EM VIAGEM", margin, {0.5, 14.5, 65.1, 5.3}, L | VC},
    {"Box2Batch", Layout::Back, "Lote", margin, {38.7, 20.6, 19.3, 5.3}, C},
    {"Box2Total", Layout::Back, "TOTAL MORTOS EM VIAGEM", margin, {86.8, 43.9, 68.8, 5.3}, R},
    {"Box3Title", Layout::Back, "( 3 ) ANIMAIS MORTOS NOS CURRAIS", margin, {0.5, 49.8, 65.1, 5.3}, L | VC},
    {"Box3Necropsy", Layout::Back, "Data Necropsia", margin, {61.4, 55.9, 30.4, 5.3}, C},
    {"Box4Total", Layout::Back, "TOTAL", margin, {86.8, 114.4, 68.8, 5.3}, R},
    {"Box5Title", Layout::Back, "( 5 ) ANIMAIS DE ABATE DE EMERGÊNCIA", margin, {0.5, 120.0, 87.3, 5.3}, L | VC},
    {"Box5Quantity", Layout::Back, "Quantidade", margin, {161.4, 126.1, 23.3, 5.3}, C},
    {"Box5DateRow", Layout::Back, "___ / ___ /______", margin, {61.4, 138.0, 30.4, 5.3}, C},
    {"Box6Title", Layout::Back, "( 6 ) ANIMAIS PARA EXAME NO CURRAL DE OBSERVAÇÃO", margin, {0.5, 155.3, 103.7, 5.3},
     L | VC},
    {"Box6Reason", Layout::Back, "Motivo", margin, {130.4, 161.4, 23.3, 5.3}, C},
    {"Notes", Layout::Back, "OBSERVAÇÕES", margin, {0.5, 192.9, 103.7, 5.3}, L | VC},
    {"Slaughtered", Layout::Back, "( 7 ) ANIMAIS DESTINADOS AO ABATE", margin, {0.5, 221.2, 103.7, 5.3}, L | VC},
    {"Instructions", Layout::Back, "INSTRUÇÕES:", margin, {0.5, 227.8, 25.4, 3.7}, L},
    {"InstructionD", Layout::Back, "(D) Liberado ou Emergência Mediata", margin, {1.9, 242.6, 176.2, 3.2}, L},
    {"InspectionDate", Layout::Back, "___ / ___ /______", margin, {32.4, 251.0, 30.4, 5.3}, C},
    {"InspectionCaption", Layout::Back, "Data e hora da Inspeção Ante-Mortem", margin, {7.4, 257.2, 80.4, 5.3}, C},
    {"Veterinarian", Layout::Back, "Médico Veterinário Oficial", margin, {110.6, 257.2, 80.4, 5.3}, C},
};

// The element names become test names, so they have to be unique within a table and free of blanks
// and punctuation.
INSTANTIATE_TEST_SUITE_P(FrontPage, ElementPlaces, ::testing::ValuesIn(frontPlaces),
                         [](const auto& info) { return std::string(info.param.what); });
INSTANTIATE_TEST_SUITE_P(BackPage, ElementPlaces, ::testing::ValuesIn(backPlaces),
                         [](const auto& info) { return std::string(info.param.what); });

// --- Pages, groups and totals ---------------------------------------------------------------

TEST_F(AnteMortemPages, HeaderAndFooterOnEveryPageTotalsOnceGroupsKeptTogether) {
    // 10 lots, then 8 that no longer fit below them (moved whole to page 2), then 30 that fit on
    // no page (they flow on from page 2).
    data_.add(sample::lots(10, 1, "AA", "1 - FRIGORIFICO A"));
    // Between header and footer there are 174.3 mm. The first group takes 4.2 + 10 x 10.8 = 112.2
    // mm and leaves 62.1, while this one needs 4.2 + 8 x 10.8 = 90.6 mm.
    data_.add(sample::lots(8, 11, "BB", "2 - FRIGORIFICO B"));
    // This group needs 4.2 + 30 x 10.8 = 328.2 mm, more than a whole page, so moving it would not
    // help. It starts in the 83.7 mm left on page 2.
    data_.add(sample::lots(30, 19, "CC", "3 - FRIGORIFICO C"));
    const pdftext::Document doc = front();
    ASSERT_GE(doc.pages.size(), 3u);

    for (int p = 0; p < int(doc.pages.size()); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(doc.find(p, "FORMULÁRIO ANTE").size(), 1u);
        EXPECT_EQ(doc.find(p, "GUIA DE TRÂNSITO").size(), 1u);
        EXPECT_EQ(doc.find(p, "Carimbo e Assinatura (Abatedouro e Frigorífico)").size(), 1u);
        // The digits of the page number also occur as lot numbers, so the search starts from the
        // lower right corner, where the page number is printed.
        expectPlaced(doc.nearest(p, QString::number(p + 1), {margin + 196, footerTop + 45}),
                     {"page number", Layout::Front, "", footerTop, {195.0, 43.1, 1.9, 4.0}, L});
    }
    const std::vector<int> page1 = lotsOnPage(doc, 0), page2 = lotsOnPage(doc, 1);
    EXPECT_EQ(page1, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Nine rows are the eight of the second group and at least the first of the third. How many
    // more fit is left open.
    ASSERT_GE(page2.size(), 9u);
    EXPECT_EQ(std::vector<int>(page2.begin(), page2.begin() + 9), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // The header shows the row current when the page starts.
    EXPECT_EQ(doc.find(0, "1 - FRIGORIFICO A").size(), 1u);
    EXPECT_EQ(doc.find(1, "2 - FRIGORIFICO B").size(), 1u);
    // Page 3 starts in the middle of the third group, so its header shows that group's firm.
    EXPECT_EQ(doc.find(2, "3 - FRIGORIFICO C").size(), 1u);
    EXPECT_EQ(doc.find(1, "1 - FRIGORIFICO A").size(), 0u);

    // Every lot once; the totals once, on the last page, below the last lot.
    std::vector<int> all;
    for (int p = 0; p < int(doc.pages.size()); ++p) {
        const auto lots = lotsOnPage(doc, p);
        all.insert(all.end(), lots.begin(), lots.end());
    }
    // 10 + 8 + 30 = 48 lots, numbered from 1. Comparing the whole list catches a lot that is lost,
    // printed twice or out of order at a page break.
    std::vector<int> expected(48);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(doc.count("SUBTOTAIS =>"), 1);
    const int last = int(doc.pages.size()) - 1;
    // One occurrence in the document and one on the last page together rule out totals on an
    // earlier page.
    ASSERT_EQ(doc.find(last, "SUBTOTAIS =>").size(), 1u);
    const auto lastLots = wordsInColumn(doc, last, lotColumnLeft, lotColumnRight);
    ASSERT_FALSE(lastLots.empty());
    EXPECT_EQ(lastLots.back().text.toStdString(), "48");
    EXPECT_GT(doc.find(last, "SUBTOTAIS =>").front().top(), lastLots.back().mm.bottom());
    EXPECT_EQ(doc.find(last, "480").size(), 1u);  // 48 lots x 10 males
    EXPECT_EQ(doc.find(last, "720").size(), 1u);  // males and females
}

// Totals too wide for their boxes at their own size: every digit prints, inside its box and its
// column's rules, read back glyph by glyph (the text layer alone would hold a cut digit too).
struct WideTotals {
    // Quantities for one case. The test puts the same pair into three lots, so the printed totals
    // are three times these values.
    const char* what;
    int malesPerLot, femalesPerLot;  // three lots each
};

void PrintTo(const WideTotals& t, std::ostream* os) { *os << t.what; }

// Combines the folder and database of the page tests with a parameter, so each case prints a
// document of its own.
class TotalsOnPaper : public AnteMortemPages, public ::testing::WithParamInterface<WideTotals> {};

TEST_P(TotalsOnPaper, EveryDigitStandsInsideItsBoxAndColumn) {
    std::vector<sample::Lot> lots = sample::lots(3);
    for (sample::Lot& lot : lots) {
        lot.quantidadeMacho = GetParam().malesPerLot;
        lot.quantidadeFemea = GetParam().femalesPerLot;
    }
    data_.add(lots);
    const pdftext::Document doc = front();
    const int males = 3 * GetParam().malesPerLot, females = 3 * GetParam().femalesPerLot;
    struct Total {
        int value;
        double boxLeft, boxWidth;     // the field's box, inside the band
        double columnLeft, columnRight;  // the rules around it
    };
    // The box is where the number belongs and the rules are the lines around it. For the males the
    // box runs from 32.0 to 41.0 mm between rules at 30.7 and 41.8, which leaves less than 1 mm on
    // the right.
    const Total totals[] = {{males, 32.0, 9.0, 30.7, 41.8},
                            {females, 43.4, 7.7, 41.8, 52.1},
                            {males + females, 184.4, 11.6, 158.2, 197.3}};
    for (const Total& total : totals) {
        const QString text = QString::number(total.value);
        SCOPED_TRACE(text.toStdString());
        // Points into doc, which lives until the end of the test. The word is looked for by place
        // and not by its value, so a wrong or shortened number is reported as such and not as
        // missing.
        const pdftext::Word* found = nullptr;
        for (const pdftext::Word& w : doc.pages[0])
            if (w.mm.top() > summaryTop && w.mm.bottom() < summaryTop + 8.5 &&
                w.mm.center().x() > margin + total.columnLeft && w.mm.center().x() < margin + total.columnRight &&
                w.text.front().isDigit())
                found = &w;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text.toStdString(), text.toStdString());
        // One rectangle per digit, otherwise the loop below could pass with a digit unchecked.
        ASSERT_EQ(found->glyphs.size(), size_t(text.size()));
        // Much tighter than the usual 0.5 mm, which would be enough to hide a digit that sticks
        // out over the box. The rules get no allowance at all.
        const double tight = 0.05;  // mm
        for (const QRectF& glyph : found->glyphs) {
            EXPECT_GE(glyph.left(), margin + total.boxLeft - tight);
            EXPECT_LE(glyph.right(), margin + total.boxLeft + total.boxWidth + tight);
            EXPECT_GT(glyph.left(), margin + total.columnLeft);
            EXPECT_LT(glyph.right(), margin + total.columnRight);
            EXPECT_GT(glyph.top(), summaryTop);
            EXPECT_LT(glyph.bottom(), summaryTop + 8.2);
        }
        // Still right-aligned in its box.
        EXPECT_NEAR(found->glyphs.back().right(), margin + total.boxLeft + total.boxWidth, tolerance);
    }
}

// The printed totals are 9000, 4500 and 13500 in the first case, 12000, 11499 and 23499 in the
// second, and 99999, 99999 and 199998 in the third.
INSTANTIATE_TEST_SUITE_P(AnteMortem, TotalsOnPaper,
                         ::testing::Values(WideTotals{"FourDigits", 3000, 1500},
                                           WideTotals{"FiveDigits", 4000, 3833},
                                           WideTotals{"FiveDigitTotalsSixDigitGrandTotal", 33333, 33333}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnteMortemPages, LongCertificateListContinuesAtTheTopOfTheNextPage) {
    // Twelve normal rows take 129.6 mm of the 170.1 mm below the group caption. The last row
    // starts on page 1 with 40.5 mm left, too little for its list.
    std::vector<sample::Lot> lots = sample::lots(13);
    QStringList certificates;
    for (int i = 1; i <= 50; ++i) certificates << QStringLiteral("GTA-%1").arg(i, 5, 10, QLatin1Char('0'));
    lots.back().atestadoSanitario = certificates.join(u' ');
    // 50 certificates of 9 characters, such as GTA-00001, and 49 blanks between them make 499.
    ASSERT_EQ(certificates.join(u' ').size(), 499);
    data_.add(lots);
    const pdftext::Document doc = front();
    ASSERT_EQ(doc.pages.size(), 2u);

    const double left = margin + 159.5, right = margin + 159.5 + 37.1;
    QStringList printed;
    std::vector<pdftext::Word> onPage2;
    for (int p = 0; p < 2; ++p) {
        // The column is widened a little on both sides, so a word close to an edge is still
        // collected and then judged by the checks below.
        for (const auto& w : wordsInColumn(doc, p, left - 0.3, right + 0.3)) {
            // The other lots have certificates in this column as well; the prefix keeps them out
            // of the comparison.
            if (!w.text.startsWith(QStringLiteral("GTA-"))) continue;
            EXPECT_GE(w.mm.left(), left - tolerance) << w.text.toStdString();
            EXPECT_LE(w.mm.right(), right + tolerance) << w.text.toStdString();
            printed << w.text;
            if (p == 1) onPage2.push_back(w);
        }
    }
    EXPECT_EQ(printed, certificates);  // every certificate once, in order
    ASSERT_FALSE(onPage2.empty());
    EXPECT_NEAR(onPage2.front().mm.top(), margin + 62.4, tolerance);  // right under the page header
    EXPECT_EQ(lotsOnPage(doc, 1), std::vector<int>{});  // the row's fixed fields are not repeated
    // The totals wait for the end of the continued row and so move to page 2 with it.
    EXPECT_EQ(doc.find(1, "SUBTOTAIS =>").size(), 1u);
    EXPECT_EQ(doc.find(1, "FORMULÁRIO ANTE").size(), 1u);
}

class TravelTime : public AnteMortemPages, public ::testing::WithParamInterface<bool> {};

// Hiding the travel time takes away the values only. The rotated heading stays in the page header,
// and the other columns still print their three rows.
TEST_P(TravelTime, HiddenLeavesTheHeadingAndAnEmptyColumn) {
    const bool hide = GetParam();
    data_.add(sample::lots(3));
    const pdftext::Document doc = front(hide);
    std::vector<pdftext::Word> column;
    // The caption of the grand total is right-aligned up to 157.7 mm and so crosses this column.
    // Words from the totals line downwards are therefore left out.
    for (const auto& w : wordsInColumn(doc, 0, margin + 149.5, margin + 158.2))
        if (w.mm.top() < summaryTop) column.push_back(w);
    EXPECT_EQ(column.size(), hide ? 0u : 3u);
    for (const auto& w : column) EXPECT_EQ(w.text.toStdString(), "17");
    EXPECT_EQ(doc.find(0, "TP - Viag").size(), 1u);
    EXPECT_EQ(lotsOnPage(doc, 0), (std::vector<int>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(AnteMortem, TravelTime, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Hidden" : "Shown"; });

TEST_F(AnteMortemPages, FontsEmbeddedAsSubsetsWithoutEncryption) {
    data_.add(sample::lots(2));
    const pdftext::Document doc = front();
    EXPECT_TRUE(doc.allFontsEmbedded) << doc.fonts.join(", ").toStdString();
    // Subsets: the used glyphs only, far smaller than the faces' files (about 400 kB each).
    EXPECT_GT(doc.largestFontData, 0);
    EXPECT_LT(doc.largestFontData, 60 * 1024);
    EXPECT_FALSE(doc.encrypted);
    EXPECT_EQ(doc.title.toStdString(), "Report");
    // A4 in portrait, 210 x 297 mm, which the band positions above also assume.
    EXPECT_NEAR(doc.pageSizeMm.width(), 210, tolerance);
    EXPECT_NEAR(doc.pageSizeMm.height(), 297, tolerance);
    // Joined with blanks, so the name of the regular face can be searched with a blank after it.
    // Without the blank it would also match the bold faces, whose names begin the same way. The
    // blank added in the check serves a face that stands last in the list.
    const QString fonts = doc.fonts.join(u' ');
    for (const char* face : {"LiberationSans-Bold", "LiberationSans-BoldItalic", "LiberationSans ", "DejaVuSans-Bold"})
        EXPECT_TRUE((fonts + u' ').contains(QString::fromLatin1(face))) << face << " in " << fonts.toStdString();
}

TEST_F(AnteMortemPages, EmptyDataSourcePrintsOnePageWithOneEmptyRow) {
    // No lot has been added, so the query opens without a row. The page is still printed with its
    // header, footer, one group caption and the totals line.
    const pdftext::Document doc = front();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.find(0, "FORMULÁRIO ANTE").size(), 1u);
    EXPECT_EQ(doc.count("INDICAÇÃO DE PRÉ HABILITAÇÃO (4)"), 1);
    EXPECT_EQ(doc.count("CA"), 1);  // the detail band once, its fields empty
    EXPECT_EQ(doc.count("SUBTOTAIS =>"), 1);
    EXPECT_EQ(lotsOnPage(doc, 0), std::vector<int>{});
    EXPECT_EQ(doc.find(0, "Data:").size(), 1u);
}

TEST_F(AnteMortemPages, NullFieldsPrintNothingAndFormTheirOwnGroup) {
    std::vector<sample::Lot> lots = sample::lots(1);
    // Its null fields differ from those of the first lot, so the row starts a group of its own
    // with a second caption.
    lots.push_back(sample::Lot::nulls());
    data_.add(lots);
    const pdftext::Document doc = front();
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.count("INDICAÇÃO DE PRÉ HABILITAÇÃO (4)"), 2);
    // Second group: header, then the empty row; nothing but the fixed "CA" on either line.
    const double secondHeader = firstRowTop + rowHeight;
    for (const auto& w : doc.pages[0]) {
        if (w.mm.center().y() > secondHeader && w.mm.center().y() < secondHeader + 4.2 + rowHeight) {
            EXPECT_TRUE(w.text == "INDICAÇÃO" || w.text == "DE" || w.text == "PRÉ" || w.text == "HABILITAÇÃO" ||
                        w.text == "(4)" || w.text == "CA")
                << w.text.toStdString();
        }
    }
    // The totals count the row that has quantities only.
    EXPECT_EQ(doc.find(0, "SUBTOTAIS =>").size(), 1u);
    // 10 males and 5 females of the first lot. The nulls add nothing and do not make the sum null
    // either.
    EXPECT_EQ(doc.find(0, "15").size(), 1u);
}

TEST_F(AnteMortemPages, LongRancherNameWrapsBetweenWordsAndTheRowGrows) {
    std::vector<sample::Lot> lots = sample::lots(2);
    QStringList words;
    // The first 24 words have 7 characters and the last one 8, so with 24 blanks the name has 24 x
    // 7 + 8 + 24 = 200.
    for (int i = 1; i <= 25; ++i) words << QStringLiteral("NOME%1").arg(i, i < 25 ? 3 : 4, 10, QLatin1Char('0'));
    lots.front().pecuarista = words.join(u' ');
    ASSERT_EQ(lots.front().pecuarista.toString().size(), 200);
    data_.add(lots);
    const pdftext::Document doc = front();
    ASSERT_EQ(doc.pages.size(), 1u);
    const double left = margin + 52.6, right = margin + 52.6 + 37.5;
    QStringList printed;
    double lastTop = 0;
    for (const auto& w : wordsInColumn(doc, 0, left, right)) {
        // The second lot has a rancher in this column too, whose name must not be mixed into the
        // list.
        if (!w.text.startsWith(QStringLiteral("NOME"))) continue;
        EXPECT_GE(w.mm.left(), left - tolerance);
        EXPECT_LE(w.mm.right(), right + tolerance);
        // Ends up as the top of the name's last line, since the words come from top to bottom.
        lastTop = w.mm.top();
        printed << w.text;
    }
    // A word broken at the edge of the column would be read back as two pieces and make the lists
    // differ.
    EXPECT_EQ(printed, words);  // whole words, in order
    const auto lots2 = wordsInColumn(doc, 0, lotColumnLeft, lotColumnRight);
    ASSERT_EQ(lots2.size(), 2u);
    EXPECT_GT(lots2[1].mm.top(), lastTop + 2);  // the next row starts below the name's last line
    // A normal row is 10.8 mm high; the distance between the two lots has to exceed that by more
    // than 5 mm.
    EXPECT_GT(lots2[1].mm.top() - lots2[0].mm.top(), rowHeight + 5);
}

// Each run writes its own file, and the rendered pages are compared instead of the files, since a
// PDF can also hold data such as its creation time that changes from run to run.
TEST_F(AnteMortemPages, BackPageIsOneAndTheSamePageOnEveryRun) {
    QImage images[2];
    for (int run = 0; run < 2; ++run) {
        const QString file = path(QStringLiteral("verso%1.pdf").arg(run));
        printAnteMortemBack(data_.openVerso(), file);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
        ASSERT_TRUE(pdf);
        ASSERT_EQ(pdf->numPages(), 1);
        images[run] = pdf->page(0)->renderToImage(60, 60);
    }
    // Two failed renderings would be null images and equal to each other, so the comparison below
    // needs this check.
    EXPECT_FALSE(images[0].isNull());
    EXPECT_TRUE(images[0] == images[1]);
}

TEST_F(AnteMortemPages, BackPagePrintsEvenWhenItsQueryFindsNoRow) {
    platform::db::Query empty;
    // The condition is false for any row, so the query is open but empty, whatever the table
    // holds.
    empty.setSql({QStringLiteral("select 1 from config_vorta where 1 = 0")});
    empty.open();
    printAnteMortemBack(empty, path("verso.pdf"));
    const pdftext::Document doc = pdftext::read(path("verso.pdf"));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.count("Médico Veterinário Oficial"), 1);
}

TEST_F(AnteMortemPages, UnwritableOutputRaisesAndNamesThePath) {
    data_.add(sample::lots(1));
    const QString missing = path("missing/relatorio.pdf");
    // Written out instead of using EXPECT_THROW because the message has to be examined: it must
    // name the path that could not be written.
    try {
        printAnteMortemFront(data_.openRelatorio(), false, missing);
        // Reached when printing raised nothing; FAIL() records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
