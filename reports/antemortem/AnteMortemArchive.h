#pragma once
// The archive of the documents the plant sends to the inspection: every document a run produces
// is recorded in the plant database (VORTA_PEC.DOCUMENTO_ANTE_MORTEM) with its day, filters,
// author, time, pages, lots, digests and bytes, before the document is shown. Records are only
// ever added.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

struct AnteMortemFiltro;

// A document a run produced, as the archive records it.
struct AnteMortemDocumento {
    QString arquivo;            // the merged PDF file
    QDate dia;                  // the filter's slaughter date
    int paginas = 0;
    int lotes = 0;
    QByteArray resumoConteudo;  // SHA-256 of its filters and rows (ContentDigest), hexadecimal
    QString assinante;          // who signed it (AnteMortemSignature); empty when it is not signed
};

// Records the document, unless the deployment turned archiving off (DeploymentSettings::archive).
// Before that it looks for the last document archived for the same day and company. `avisar`
// hears, in the user's language, what the user must read before the document is shown: the
// earlier document says something else (who made it and when), the document could not be
// archived, or the database has no archive (said once while the module is loaded). An earlier
// document that says the same is noted in plant.archive only. Never raises: the user gets the
// document whatever the archive did.
void ArquivarAnteMortem(const AnteMortemDocumento& documento, const AnteMortemFiltro& filtro,
                        const std::function<void(const QString&)>& avisar);
