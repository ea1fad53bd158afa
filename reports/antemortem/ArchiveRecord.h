#pragma once
// One record of the archive of ante-mortem documents: the document's row with the plant's clock,
// the session's user and this workstation, written whole or not at all. A document of one part
// goes in bound to the record's one statement (Oracle takes every document so); a larger one a part
// at a time inside the record's transaction, so that it is never held in memory whole.
#include <QtGlobal>

struct AnteMortemDocumento;
struct AnteMortemFiltro;

// Raises platform::Exception when the database refuses the record; nothing of it is left then.
void GravarRegistroArquivado(const AnteMortemDocumento& documento, const AnteMortemFiltro& filtro, qint64 empresa);
