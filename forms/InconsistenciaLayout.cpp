/*
 * Lays out a report by filling its page header, detail and page footer bands with elements placed
 * in millimetres. The entry point sets paper and margins, then hands each band to its own builder.
 * No data is read here: fields are bound by column name, and two header labels carry names so that
 * their "-" can be replaced before printing.
 */
#include "forms/InconsistenciaLayout.h"

using namespace platform::report;

namespace {

constexpr double lineWidth = 202.142;  // the rules run across the printable width

// The last rule, at 37.306, lies just inside the band's 38.1 height, so the column captions sit
// directly above the first detail row.
void header(Band& band) {
    band.height = 38.1;
    const Font italic = arial(9, Italic);
    const Font caption = arial(8);
    band.elements = {
        label("Relação Inconsistências Contabilização", {99.748, 11.377, 97.102, 5.821}, arial(14, Bold), RightAligned),
        hRule(18.256, 0.265, 0.265 + lineWidth),
        label("Empresa:", {0.794, 20.638, 14.023, 3.969}, italic),
        label("-", {15.61, 20.638, 113.242, 3.969}, italic).named(kEmpresaLabel),
        label("Período:", {2.117, 25.4, 12.7, 3.969}, italic),
        label("-", {15.61, 25.4, 67.733, 3.969}, italic).named(kPeriodoLabel),
        hRule(32.808, 0, lineWidth),
        label("Empresa", {0.794, 33.338, 12.0, 3.44}, caption),
        label("Data", {13.229, 33.338, 16.933, 3.44}, caption),
        label("Chave", {40.217, 33.338, 8.996, 3.44}, caption),
        label("Espécie", {49.477, 33.338, 35.983, 3.44}, caption),
        label("Documento", {86.519, 33.338, 20.638, 3.44}, caption),
        label("Descrição", {107.95, 33.338, 85.461, 3.44}, caption),
        hRule(37.306, 0, lineWidth),
    };
}

// Each box ends before the next begins: ESPECIE ends at 49.213 + 35.983 = 85.196, DOCUMENTO starts
// at 86.519. A column that is moved or widened needs its caption in header() changed too.
void detail(Band& band) {
    band.height = 3.704;
    const Font text = arial(8);
    band.elements = {
        field("CODIGO_EMPRESA", {0.529, 0, 11.113, 3.704}, text, RightAligned),
        field("DATA", {13.229, 0, 16.933, 3.704}, text).asDate(),
        field("CHAVE", {30.956, 0, 17.463, 3.704}, text, RightAligned),
        field("ESPECIE", {49.213, 0, 35.983, 3.704}, text),
        field("DOCUMENTO", {86.519, 0, 20.638, 3.704}, text),
        // The whole description, not the 250 characters the grid shows.
        memo("DESCRICAO_ERRO", {107.95, 0, 85.461, 3.704}, text),
    };
}

// The page number is right-aligned in a box ending at 194.998 + 7.144 = 202.142, the right end of
// the rule.
void footer(Band& band) {
    band.height = 5.027;
    const Font text = arial(9);
    band.elements = {
        hRule(0, 0, lineWidth),
        label("Vorta - Sistemas Corporativos - RB", {0, 0.794, 80.0, 3.969}, text),
        label("Emissão:", {138.377, 0.794, 14.8, 3.969}, text),
        currentDate({153.723, 0.794, 22.0, 3.969}, text),
        label("Pag.:", {178.859, 0.794, 9.0, 3.969}, text),
        pageNumber({194.998, 0.794, 7.144, 3.969}, text, RightAligned),
    };
}

}  // namespace

void layOutInconsistencias(Report& Relatorio) {
    PageSetup& page = Relatorio.pageSetup();
    page.paperMm = {210.079, 296.863};
    page.marginsMm = {6.35, 6.35, 6.35, 19.05};  // left, top, right, bottom
    page.documentName = QStringLiteral("Relatorio");
    header(Relatorio.pageHeader());
    detail(Relatorio.detail());
    footer(Relatorio.pageFooter());
}
