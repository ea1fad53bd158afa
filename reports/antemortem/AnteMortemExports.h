#pragma once
// The module's report exports, as the host declares them.
#include <cstdint>

extern "C" {
// Opens the ante-mortem report window: modally (after the server-clock check) or not.
void Ex_F_RAnteMortemV3(std::int32_t reserved, bool modal);

// Produces the merged ante-mortem document without any window, for scripts and scheduled jobs.
// `dataAbate` is "dd/mm/yyyy"; `ordenacao` 0 by lot number, 1 by slaughter sequence; when
// `arquivoSaida` (a file system name, byte for byte) is not empty the document is also written
// there: a new file, or a regular file the user may write, replaced only by the complete
// document (the user's own symbolic link is followed and kept, another user's link in a shared
// folder is refused); anything else is refused untouched. The path
// of the document (a file system name, NUL-terminated, cut to the buffer) is written to `caminho`. Every failure, including
// the report's own warnings (no date, no lots), raises an exception derived from std::exception.
void Ex_RAnteMortemV3_PDF(const char* dataAbate, double codigoEmpresa, std::int32_t ordenacao,
                          bool ocultarTempoViagem, const char* arquivoSaida, char* caminho,
                          std::int32_t tamanhoCaminho);
}
