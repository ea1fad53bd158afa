/*
 * Draws the two sides of an inspection form in millimetre coordinates and prints them to PDF. One
 * helper per band sets its height and elements; the layOut functions pass them a report's bands,
 * the prepare functions bind the open query, and the print functions attach callbacks and start
 * the job. Layout has to come first, because later steps look up elements it creates. For a whole
 * document, the other firms' fronts and the back become sections of the first front, so a single
 * print call writes one file.
 */
#include "reports/antemortem/AnteMortemLayouts.h"

#include <array>
#include <memory>

using namespace platform::report;

namespace {

constexpr double fullWidth = 197.3;  // the printable width of the page

// --- Front page -------------------------------------------------------------------------------

void frontHeader(Band& band) {
    // The column rules below also end at 62.4, where they meet the next band; a new height needs
    // new end values for them.
    band.height = 62.4;
    const Font title = arial(7, Bold);
    const Font heading = arial(8, Bold);
    // Assigning the list replaces what the band held, so laying out a report twice does not double
    // its elements. Entries go by height on the page, so the lines of the captions that stand side
    // by side in the title row alternate; the x value tells them apart. Rotated headings are given
    // the tall, narrow box they fill on the page: MACHOS is 4.8 wide and runs from 39.9 to 61.6.
    band.elements = {
        // Title row: the ministry on the left, the form's title in the middle and on the right.
        label("MINISTÉRIO DA AGRICULTURA E", {1.1, 0.5, 51.2, 3.4}, title, Centred | VCentred),
        label("FORMULÁRIO ANTE", {158.2, 3.3, 38.1, 3.4}, title, Centred),
        label("PECUÁRIA", {1.1, 3.7, 51.3, 3.4}, title, Centred | VCentred),
        label("SECRETARIA DE DEFESA", {1.1, 6.9, 51.3, 3.4}, title, Centred | VCentred),
        label("FORMULÁRIO DE COMUNICAÇÃO DE ABATE E DE INSPEÇÃO ", {54.0, 7.0, 104.8, 3.4}, title, Centred),
        label("MORTEM", {158.2, 7.6, 38.1, 3.4}, title, Centred),
        label("AGROPECUÁRIA", {1.1, 10.3, 51.3, 3.4}, title, Centred | VCentred),
        label("\"ANTE MORTEM\"", {52.1, 11.3, 106.7, 3.4}, title, Centred),
        label("DEPARTAMENTO DE INSPEÇÃO DE", {1.1, 13.5, 51.3, 3.4}, title, Centred | VCentred),
        label("S I F", {158.2, 16.0, 38.1, 3.4}, title, Centred),
        label("PRODUTOS DE ORIGEM ANIMAL", {1.1, 16.9, 51.3, 3.4}, title, Centred | VCentred),
        // Firm row.
        label("Firma:", {0.8, 21.1, 7.9, 3.4}, title),
        field("EMPRESA", {10.0, 21.1, 78.1, 3.4}, title),
        field("SIF", {158.2, 21.9, 38.6, 5.0}, arial(9, Bold), Centred | VCentred),
        label("Localização:", {0.8, 24.8, 13.7, 3.4}, title),
        field("LOCALIZACAO", {16.4, 24.8, 36.5, 3.4}, title),
        label("Bovinos ( X )", {86.8, 24.8, 15.6, 2.9}, title),
        label("Bubalinos (   )", {111.1, 24.8, 17.2, 2.9}, title),
        // Sentence row.
        field("P_DATA_ABATE", {0.8, 29.3, 196.8, 4.2}, title, Centred),
        // Column headings.
        label("Quantidade", {31.5, 35.7, 19.8, 3.7}, heading, Centred),
        label("P R O C E D Ê N C I A (1)", {52.1, 35.7, 95.5, 3.7}, heading, Centred),
        label("MACHOS", {34.7, 39.9, 4.8, 21.7}, heading, Centred | VCentred).rotated270(),
        label("FEMEAS", {45.3, 39.9, 4.8, 21.7}, heading, Centred | VCentred).rotated270(),
        label("Nº", {0.8, 42.0, 6.3, 4.8}, heading, Centred),
        label("Nº", {7.9, 42.0, 22.2, 4.8}, heading, Centred),
        label("M - Transp", {145.8, 42.0, 3.7, 14.3}, heading, VCentred).rotated270(),
        label("TP - Viag", {152.4, 42.0, 3.7, 16.1}, heading, VCentred).rotated270(),
        label("GUIA DE TRÂNSITO", {159.9, 42.0, 36.3, 4.8}, heading, Centred),
        label("Proprietário", {52.7, 46.7, 38.7, 4.8}, heading, Centred),
        label("Propriedade/Município", {91.9, 46.7, 48.2, 4.8}, heading, Centred),
        label("UF", {140.8, 46.7, 4.0, 4.8}, heading, Centred),
        label("Lote", {0.8, 51.2, 6.3, 4.8}, heading, Centred),
        label("Curral", {7.9, 51.2, 22.2, 4.8}, heading, Centred),
        label("ANIMAL (GTA)", {159.9, 51.2, 36.3, 4.8}, heading, Centred),
        // The page frame and the grid of the title, firm and sentence rows.
        bandRule(0.0),
        bandRule(197.1),
        hRule(0.0, 0, fullWidth),
        hRule(20.6, 0, fullWidth),
        hRule(28.2, 0, fullWidth),
        hRule(34.9, 0, fullWidth),
        vRule(52.1, 0.5, 20.6),
        vRule(158.2, 0.0, 28.0),
        vRule(52.1, 24.8, 28.2),
        hRule(24.8, 52.1, 158.0),
        hRule(14.8, 158.7, 197.1),
        // The grid of the column headings.
        vRule(7.4, 35.1, 62.4),
        vRule(52.1, 35.1, 62.4),
        vRule(145.0, 35.1, 62.4),
        vRule(149.5, 35.1, 62.4),
        vRule(158.1, 35.1, 62.4),
        vRule(30.7, 34.8, 62.1),
        vRule(41.8, 39.3, 62.3),
        vRule(140.0, 39.3, 62.3),
        vRule(91.3, 39.1, 62.1),
        hRule(39.1, 30.7, 145.0),
    };
}

void frontGroupHeader(Band& band) {
    // The heading prints SIGLA_DESTINO, whereas layOutAnteMortemFront keys the group on
    // DESCRICAO_PROCEDENCIA; changing one does not change the other.
    band.height = 4.2;
    band.elements = {
        label("INDICAÇÃO DE PRÉ HABILITAÇÃO (4)", {0.0, 0.5, 196.8, 3.8}, arial(8, Bold), Centred),
        field("SIGLA_DESTINO", {139.2, 0.8, 17.2, 3.2}, arial(8, Bold), Centred),
        hRule(0.0, 0, fullWidth),
        hRule(4.0, 0, fullWidth),
        bandRule(0.0),
        bandRule(197.1),
    };
}

void frontDetail(Band& band) {
    // Column positions are repeated by hand in frontHeader and, for the quantities, in
    // frontSummary: the rules at 30.7, 41.8 and 52.1 appear in all three, so a moved column has to
    // move in each.
    band.height = 10.8;
    const Font data = arial(7);
    // The transport column prints the constant CA, explained in note 2 of the footer, and reads
    // nothing from the query. The travel-time field is named so that prepareAnteMortemFront can
    // find it.
    band.elements = {
        field("SEQUENCIA", {0.8, 0.3, 6.3, 4.2}, data, Centred),
        memo("CURRAL", {7.9, 0.0, 22.5, 8.2}, data, Centred),
        field("QUANTIDADE_MACHO", {32.8, 0.3, 8.2, 4.2}, data, RightAligned),
        field("QUANTIDADE_FEMEA", {43.6, 0.0, 7.4, 4.2}, data, RightAligned),
        memo("PECUARISTA", {52.6, 0.0, 37.5, 8.2}, data),
        memo("PROCEDENCIA", {91.8, 0.0, 47.4, 8.2}, data),
        memo("PROPRIEDADE_UF", {140.5, 0.0, 4.5, 8.2}, data, Centred),
        label("CA", {146.0, 0.0, 2.9, 3.2}, data, Centred),
        field("TEMPO_VIAGEM", {151.1, 0.0, 6.6, 4.2}, data).named(kTravelTimeField),
        memo("ATESTADO_SANITARIO", {159.5, 0.0, 37.1, 10.8}, data, Centred),
    };
    // The columns' rules over the whole height of the row, however far it grows.
    for (double x : {0.0, 7.4, 30.7, 41.8, 52.1, 90.5, 140.0, 145.0, 149.5, 158.2, fullWidth})
        band.elements.push_back(bandRule(x));
}

void frontSummary(Band& band) {
    // The subtotals and the grand total are read from fields of their own; nothing here adds up
    // the printed rows.
    band.height = 8.5;
    band.elements = {
        label("SUBTOTAIS =>", {1.3, 1.9, 27.3, 4.2}, arial(8, Bold), RightAligned),
        field("QUANTIDADE_MACHO_TOTAL", {32.0, 1.9, 9.0, 3.7}, verdana(8, Bold), RightAligned),
        field("QUANTIDADE_FEMEA_TOTAL", {43.4, 2.1, 7.7, 3.7}, verdana(8, Bold), RightAligned),
        label("TOTAL GERAL PROGRAMADO PARA O ABATE ===>", {56.6, 1.9, 101.1, 4.2}, arial(8, Bold | Italic),
              RightAligned),
        field("QUANTIDADE_TOTAL", {184.4, 2.1, 11.6, 3.7}, verdana(8, Bold), RightAligned),
        hRule(0.0, 0, fullWidth),
        hRule(8.2, 0, fullWidth),
        vRule(0.0, 0.0, 8.2),
        vRule(30.7, 0.0, 8.2),
        vRule(41.8, 0.0, 8.2),
        vRule(52.1, 0.0, 8.2),
        vRule(158.2, 0.3, 8.5),
        vRule(fullWidth, 0.0, 8.2),
    };
}

// Serves as the band's height and also locates the footer's top in anteMortemSignatureAreaMm, so
// both stay in step.
constexpr double footerHeight = 47.6;
// The stamp's caption and its signature line; the notes above them end at 22.2 mm.
constexpr double stampLeft = 76.5, stampRight = 162.2, signatureLineY = 42.6, notesEnd = 22.2;

void frontFooter(Band& band) {
    // The last note starts at 18.5 and is 3.7 high, hence the 22.2 of notesEnd. A further or
    // taller note has to raise that constant, or the stamp area would cover its text.
    band.height = footerHeight;
    const Font note = arial(8);
    band.elements = {
        label("  ( 1 )  Dar o nome também da propriedade e do proprietário", {0.8, 2.4, 196.3, 3.7}, note),
        label("  ( 2 )  Abreviaturas para meio de transporte: Caminhão = CA; Trem = TR; A Pé = AP; Barco ou "
              "Chata = BA.",
              {0.8, 6.1, 196.3, 3.7}, note),
        label("  ( 3 )  Tempo total de viagem, desde a saída da propriedade.", {0.8, 10.3, 196.3, 3.7}, note),
        label("  ( 4 )  Segregar de acordo com a habilitação documental permitida e indicada pela empresa.",
              {0.8, 14.6, 154.0, 3.7}, note),
        label("*A quantidade de linhas por pré-habilitação é flexível, variando de acordo com a quantidade de "
              "lotes pré-habilitados",
              {1.1, 18.5, 154.0, 3.7}, note),
        label("Data:", {0.0, 42.9, 8.7, 4.2}, arial(10, Bold)),
        field("P_DATA_COMUNICACAO", {10.1, 43.1, 29.1, 4.2}, arial(10, Bold)).asDate(),
        label("Carimbo e Assinatura (Abatedouro e Frigorífico)", {stampLeft, 43.1, stampRight - stampLeft, 4.0}, arial(9), Centred),
        label("Pag.:", {184.4, 43.1, 7.4, 4.0}, arial(9)),
        pageNumber({195.0, 43.1, 1.9, 4.0}, arial(9)),
        hRule(0.3, 0, fullWidth),     // closes the grid of the page's last row
        hRule(signatureLineY, stampLeft, stampRight),  // the signature line
    };
}

// --- Back page --------------------------------------------------------------------------------

// Boxes 2 to 6 share one design; they differ in title, vertical positions and total caption.
struct InspectionBox {
    const char* title;
    double titleWidth;
    // Measured from the top of the detail band, not of the box: box 3 has its top at 49.3 and its
    // title at 49.8.
    double top, titleY, headingsY;
    std::array<double, 3> dateRows;
    // From top to bottom: under the title, under the headings, then under each of the three date
    // rows. The first must stay the topmost, since addInspectionBox starts the column rules there.
    std::array<double, 5> rules;
    const char* total;
    // Each caption's box ends at x 155.6, left of the rule at 159.3: 86.8 + 68.8 for the short
    // ones, 1.9 + 153.7 for the long one of box 6.
    double totalX, totalY, totalWidth;
    Qt::Alignment totalAlignment;
    double columnShift;  // box 2's middle columns sit 0.1 mm further right
};

// The boxes are 35.2 high and stacked almost edge to edge: 49.3 + 35.2 gives 84.5, the top of box
// 4. Making one taller therefore means shifting the y values of the entries below it and of the
// closing part of backDetail. The array's size is part of its type, so a further entry needs a
// higher count.
const std::array<InspectionBox, 5> inspectionBoxes{{
    {"( 2 ) ANIMAIS MORTOS EM VIAGEM", 65.1, 14.0, 14.5, 20.6, {27.0, 32.5, 37.8},
     {19.5, 25.9, 31.4, 37.0, 42.3}, "TOTAL MORTOS EM VIAGEM", 86.8, 43.9, 68.8, RightAligned, 0.1},
    {"( 3 ) ANIMAIS MORTOS NOS CURRAIS", 65.1, 49.3, 49.8, 55.9, {62.2, 67.8, 73.1},
     {54.8, 61.2, 66.7, 72.3, 77.6}, "TOTAL MORTOS NOS CURRAIS", 86.8, 79.2, 68.8, RightAligned, 0},
    {"( 4 ) ANIMAIS REFUGADOS", 65.1, 84.5, 85.0, 91.1, {97.5, 103.0, 108.3}, {90.1, 96.4, 102.0, 107.5, 112.8},
     "TOTAL", 86.8, 114.4, 68.8, RightAligned, 0},
    {"( 5 ) ANIMAIS DE ABATE DE EMERGÊNCIA", 87.3, 119.5, 120.0, 126.1, {132.5, 138.0, 143.3},
     {125.0, 131.4, 137.0, 142.5, 147.8}, "TOTAL DE EMERGÊNCIAS", 86.8, 149.4, 68.8, RightAligned, 0},
    {"( 6 ) ANIMAIS PARA EXAME NO CURRAL DE OBSERVAÇÃO", 103.7, 154.7, 155.3, 161.4, {167.7, 173.3, 178.6},
     {160.3, 166.6, 172.2, 177.8, 183.0},
     "TOTAL DE ANIMAIS RETIDOS (ANIMAIS EXAMINADOS E NÃO LIBERADOS AO ABATE) ", 1.9, 184.6, 153.7,
     RightAligned | VCentred, 0},
}};

constexpr double boxWidth = 187.1;
// The date lines leave no room for more: in box 2 the second starts at 32.5, and 32.5 + 5.3 is
// 37.8, where the third begins.
constexpr double rowHeight = 5.3;
const QString blankDate = QStringLiteral("___ / ___ /______");

// Appends one box to what the list already holds. The column headings and x positions are fixed
// here for all boxes; the captions, the vertical values and the small shift come from the entry.
void addInspectionBox(std::vector<Element>& out, const InspectionBox& box) {
    const Font bold = arial(10, Bold);
    // Moves the Lote heading and the rules at 37.8, 58.2 and 92.6; the other columns stay where
    // they are.
    const double shift = box.columnShift;
    out.push_back(rectangle({0.0, box.top, boxWidth, 35.2}));
    out.push_back(label(box.title, {0.5, box.titleY, box.titleWidth, rowHeight}, bold, VCentred));
    const struct {
        const char* caption;
        double x, width;
    } headings[] = {{"Categoria", 9.0, 19.3},       {"Lote", 38.6 + shift, 19.3}, {"Data Necropsia", 61.4, 30.4},
                    {"Destinação", 97.1, 23.3},     {"Motivo", 130.4, 23.3},      {"Quantidade", 161.4, 23.3}};
    for (const auto& h : headings)
        out.push_back(label(h.caption, {h.x, box.headingsY, h.width, rowHeight}, bold, Centred));
    for (double y : box.dateRows) out.push_back(label(blankDate, {61.4, y, 30.4, rowHeight}, bold, Centred));
    for (double y : box.rules) out.push_back(hRule(y, 0.0, boxWidth));
    // The column rules hang from the rule under the title and reach the one below the last date
    // row: in box 2 from 19.5 to 42.5, with that rule at 42.3. The longest ends at 49.1, just
    // above the box's bottom edge at 49.2.
    const double from = box.rules.front();
    out.push_back(vRule(37.8 + shift, from, from + 23.0));
    out.push_back(vRule(58.2 + shift, from, from + 23.0));
    out.push_back(vRule(92.6 + shift, from, from + 22.7));
    out.push_back(vRule(123.0, from, from + 22.8));
    out.push_back(vRule(159.3, from, from + 29.6));  // also divides the total row
    out.push_back(label(box.total, {box.totalX, box.totalY, box.totalWidth, rowHeight}, arial(10, Bold | Italic),
                        box.totalAlignment));
}

void backDetail(Band& band) {
    // The whole form is one detail band, so it prints once per row of its query; versoSql selects
    // a distinct constant, which yields at most one row.
    band.height = 266.2;
    const Font bold = arial(10, Bold);
    const Font small = arial(7);
    std::vector<Element>& e = band.elements;
    // This assignment has to precede the boxes and the closing part, which are appended to the
    // list.
    e = {
        label("INSPEÇÃO \"ANTE MORTEM\"", {0.5, 0.0, 196.0, 4.8}, arial(10, Bold | Underline), Centred),
        label("( 1 ) ABATE PROGRAMADO", {0.5, 8.2, 50.5, 3.7}, bold),
        label("( VIDE VERSO )", {50.8, 8.2, 45.0, 3.7}, arial(10)),
    };
    for (const InspectionBox& box : inspectionBoxes) addInspectionBox(e, box);
    // The figure of item 7 is worked out by hand: the form prints the rule for it among the
    // instructions and leaves the cell to the right of 159.3 empty.
    const std::vector<Element> closing = {
        rectangle({0.5, 192.4, boxWidth, 25.7}),
        label("OBSERVAÇÕES", {0.5, 192.9, 103.7, rowHeight}, bold, VCentred),
        hRule(198.7, 0.5, 0.5 + boxWidth),
        hRule(204.5, 0.5, 0.5 + boxWidth),
        hRule(210.9, 0.5, 0.5 + boxWidth),
        rectangle({0.5, 220.1, boxWidth, 6.9}),
        label("( 7 ) ANIMAIS DESTINADOS AO ABATE", {0.5, 221.2, 103.7, rowHeight}, bold, VCentred),
        vRule(159.3, 220.2, 226.8),
        label("INSTRUÇÕES:", {0.5, 227.8, 25.4, 3.7}, arial(7, Bold)),
        label("ITEM 7 = (ITEM 1) MENOS: ITEM 2 + ITEM 3 + ITEM 4 + ITEM 5 + ITEM 6", {1.9, 231.8, 109.8, 3.2}, small),
        label("*CONTABILIZAR SOMENTE NOS CASOS EM QUE O(S) ANIMAIL(IS) TENHA SIDO DESTINADO AO ABATE NO "
              "MATADOURO SANITÁRIO",
              {1.9, 235.5, 164.6, 3.2}, small),
        label("(A) Necropsia. (B) Devolução: Informar GTA. (C) Abate imediato / mediato, seguido de destino da "
              "carcaça somente se abate no matadouro sanitário",
              {1.9, 238.9, 164.3, 3.2}, small),
        label("(D) Liberado ou Emergência Mediata ou Retido/Necropsia. (E) informar o motivo de destinação "
              "seguido de (matadouro sanitário) somente se abate nesse local.",
              {1.9, 242.6, 176.2, 3.2}, small),
        label(blankDate, {32.4, 251.0, 30.4, rowHeight}, bold, Centred),
        label("Data e hora da Inspeção Ante-Mortem", {7.4, 257.2, 80.4, rowHeight}, arial(10, Bold | Italic),
              Centred),
        hRule(257.2, 110.6, 191.0),  // the veterinarian's signature line
        label("Médico Veterinário Oficial", {110.6, 257.2, 80.4, rowHeight}, arial(10, Bold | Italic), Centred),
    };
    e.insert(e.end(), closing.begin(), closing.end());
}

void printToPdf(Report& report, const QString& pdfPath) {
    // These settings must be in place before print() starts the job. In a document made of
    // sections only the first report receives them, and the others print into its file.
    report.setDeviceType(QStringLiteral("PDF"));
    report.setTextFileName(pdfPath);
    report.setShowPrintDialog(false);
    report.print();
}

}  // namespace

// Measured from the footer's top, the area runs from 22.4 to 42.4, so it is 20.0 mm high, and
// 162.2 - 76.5 makes it 85.7 mm wide. It is computed without a report, so a front page given
// another paper size or margins would no longer match it.
QRectF anteMortemSignatureAreaMm() {
    // The footer sits on the page's bottom margin; the room keeps 0.2 mm off the notes and the line.
    const PageSetup page;  // the front pages keep the default paper and margins
    const double footerTop = page.paperMm.height() - page.marginsMm.bottom() - footerHeight;
    return QRectF(QPointF(page.marginsMm.left() + stampLeft, footerTop + notesEnd + 0.2),
                  QPointF(page.marginsMm.left() + stampRight, footerTop + signatureLineY - 0.2));
}

void layOutAnteMortemFront(Report& ppReport1) {
    frontHeader(ppReport1.pageHeader());
    // The group is set up through this reference; changes to a copy would not reach the report.
    Group& byOrigin = ppReport1.group(QStringLiteral("DESCRICAO_PROCEDENCIA"));
    byOrigin.keepTogether = true;
    frontGroupHeader(byOrigin.header);
    byOrigin.footer.height = 0;
    frontDetail(ppReport1.detail());
    frontSummary(ppReport1.summary());
    frontFooter(ppReport1.pageFooter());
}

void layOutAnteMortemBack(Report& ppReportVerso) {
    // Without a header and footer, the page's height is left to the 266.2 mm detail band.
    ppReportVerso.pageHeader().height = 0;
    ppReportVerso.pageFooter().height = 0;
    backDetail(ppReportVerso.detail());
}

void prepareAnteMortemFront(Report& ppReport1, platform::db::Query& qRelatorio, bool hideTravelTime) {
    // The layout has to run before the lookup below, which relies on frontDetail having created
    // and named the travel-time field.
    layOutAnteMortemFront(ppReport1);
    // ppBDEPipeline1: without rows the page still prints, with one empty row.
    ppReport1.setDataPipeline(&qRelatorio, false);
    // Hides the value alone; the TP - Viag heading and the column's rules still print.
    ppReport1.findElement(kTravelTimeField)->visible = !hideTravelTime;
}

void prepareAnteMortemBack(Report& ppReportVerso, platform::db::Query& qVerso) {
    layOutAnteMortemBack(ppReportVerso);
    // ppBDEPipelineVerso: the form prints once even when the one-row query finds nothing.
    ppReportVerso.setDataPipeline(&qVerso, false);
}

void printAnteMortemFront(platform::db::Query& qRelatorio, bool hideTravelTime, const QString& pdfPath,
                          const std::function<void(int, int)>& pageDone) {
    Report ppReport1;
    prepareAnteMortemFront(ppReport1, qRelatorio, hideTravelTime);
    ppReport1.afterPage = pageDone;
    printToPdf(ppReport1, pdfPath);
}

void printAnteMortemBack(platform::db::Query& qVerso, const QString& pdfPath, const std::function<void(int, int)>& pageDone) {
    Report ppReportVerso;
    prepareAnteMortemBack(ppReportVerso, qVerso);
    ppReportVerso.afterPage = pageDone;
    printToPdf(ppReportVerso, pdfPath);
}

std::vector<std::unique_ptr<Report>> prepareAnteMortemFronts(const std::vector<platform::db::Query*>& fronts,
                                                             bool hideTravelTime, Report& back) {
    std::vector<std::unique_ptr<Report>> reports;
    for (platform::db::Query* front : fronts) {
        // The vector may move its pointers as it grows, so this reference is good for one pass
        // only. The Report itself stays at its place on the heap, which keeps the raw pointer
        // given to appendSection valid.
        auto& report = reports.emplace_back(std::make_unique<Report>());
        prepareAnteMortemFront(*report, *front, hideTravelTime);
        // The first report is the one that gets printed, so it is not appended to itself. With
        // firms A, B and C, A receives B, then C, and after the loop the back.
        if (reports.size() > 1) reports.front()->appendSection(report.get());
    }
    // The back goes last because GerarAnteMortem splits the finished file by page counts, front
    // pages first. The caller has to keep both `back` and the returned reports alive until
    // printing is over.
    reports.front()->appendSection(&back);
    return reports;
}

AnteMortemPageCounts printAnteMortemDocument(const std::vector<platform::db::Query*>& fronts, bool hideTravelTime,
                                             platform::db::Query& qVerso, const QString& pdfPath,
                                             const std::function<void(int, int)>& pageDone,
                                             const std::function<void()>& backStarts,
                                             const std::function<void(const QVector<QVariant>&)>& rowRead) {
    // Declared before the fronts so that it is destroyed after them, as the first front refers to
    // it as a section.
    Report ppReportVerso;
    prepareAnteMortemBack(ppReportVerso, qVerso);
    const auto ppReport1 = prepareAnteMortemFronts(fronts, hideTravelTime, ppReportVerso);
    AnteMortemPageCounts pages;
    // The row count a report passes on covers that firm alone, so the rows of finished firms are
    // kept apart. If the first firm has 30 lots, the second starts with rowsOfEarlierFirms at 30,
    // and its page ending at its 25th row reports 55.
    int rowsOfEarlierFirms = 0, rows = 0;
    for (const auto& front : ppReport1) {
        // Set on the fronts alone, so the row that drives the back is not passed on.
        front->dataPipeline().rowRead = rowRead;
        // This callback and the next refer to local variables, so printing has to finish before
        // the function returns.
        front->beforePrint = [&] { rowsOfEarlierFirms = rows; };
        front->afterPage = [&](int, int rowsDone) {
            // The report's own page number is ignored because it starts again at 1 with each firm;
            // this count runs on over all of them.
            ++pages.front;
            rows = rowsOfEarlierFirms + rowsDone;
            if (pageDone) pageDone(pages.front, rows);
        };
    }
    ppReportVerso.beforePrint = backStarts;
    // The back is a single report, so its own page number serves as the count. Its row number is
    // dropped and the final lot count passed instead, which keeps the caller's progress from
    // falling back.
    ppReportVerso.afterPage = [&](int done, int) {
        pages.back = done;
        if (pageDone) pageDone(done, rows);
    };
    printToPdf(*ppReport1.front(), pdfPath);
    // GerarAnteMortem cuts the file at these counts and derives the page it hands to the signature
    // from the front one, so they must equal the pages written.
    return pages;
}
