/*
 * Keeps one report window's texts in three languages as a table that is built once and then
 * shared.
 */
#include "forms/translations/AnteMortemTexts.h"

namespace forms {

// TableTranslator finds a row by its context and exact Portuguese text, so a caption changed in
// the window must change here too, line breaks included. Each translation has to keep the %1 of
// its source, or the value put in there is lost.
const QList<TranslationRow>& anteMortemTexts() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<TranslationRow> rows = {
        {"TF_RAnteMortemV3", "Relatório Ante Mortem", "Informe Ante Mortem", "Ante-Mortem Report"},
        {"TF_RAnteMortemV3", "Data inválida! Informe a data no formato dd/mm/aaaa.",
         "¡Fecha inválida! Informe la fecha en el formato dd/mm/aaaa.", "Invalid date! Enter the date as dd/mm/yyyy."},
        {"TF_RAnteMortemV3", "Nenhuma impressora está configurada neste computador.\nO documento foi gravado em:\n%1",
         "No hay ninguna impresora configurada en este equipo.\nEl documento se guardó en:\n%1",
         "No printer is set up on this computer.\nThe document was saved as:\n%1"},
        {"TF_RAnteMortemV3", "Página %1", "Página %1", "Page %1"},
        // The steps of a run.
        {"AnteMortemRun", "Consultando os lotes do dia...", "Consultando los lotes del día...", "Reading the day's lots..."},
        {"AnteMortemRun", "Gerando a página dos lotes...", "Generando la página de los lotes...",
         "Writing the lots page..."},
        {"AnteMortemRun", "Gerando o verso...", "Generando el reverso...", "Writing the back page..."},
        {"AnteMortemRun", "Juntando as páginas...", "Uniendo las páginas...", "Merging the pages..."},
    };
    return rows;
}

}  // namespace forms
