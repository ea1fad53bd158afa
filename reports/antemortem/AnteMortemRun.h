#pragma once
// One run of the ante-mortem report, shared by the report window and the headless export:
// run the report query for the filters, print the front and back pages as one PDF document in
// the run's own folder inside the temporary folder (their fonts embedded once for both), make
// sure the PDF component is there, part the document into the front's and the back's files with
// it, and merge those into one document.
#include <QString>
#include <functional>

class ConsultasPorFirma;
namespace platform::db {
class Query;
}

struct AnteMortemFiltro {
    QString dataAbate;            // the date as typed, "dd/mm/yyyy"; "  /  /    " when left empty
    double codigoEmpresa = 0;     // 0: all companies
    int ordenacao = 0;            // 0 by lot number, 1 by slaughter sequence
    bool ocultarTempoViagem = false;
};

// How a run speaks to the user. `aviso` receives a warning that ends the run and must not return
// (the window shows it and aborts silently; the headless run raises it). `erroComponente`
// receives the message of a failed component check; the run goes on. `arquivo` receives what the
// user must read about the archive before the document is shown (an earlier document of the day
// that says something else, a document not archived); the run goes on. `etapa` names each step
// in the user's language; `pagina`, when set, hears of every page written in a step;
// `andamento`, when set, of the share of the run's work done, from 0 to 1, as it grows.
struct AnteMortemAvisos {
    std::function<void(const QString&)> aviso;
    std::function<void(const QString&)> erroComponente;
    std::function<void(const QString&)> arquivo;
    std::function<void(const QString&)> etapa;
    std::function<void(int paginas)> pagina;
    std::function<void(double feito)> andamento;
};

// The text the empty date edit shows.
inline const QString kDataVazia = QStringLiteral("  /  /    ");

// Runs the report, records the document in the archive and returns the merged document's path
// ("AnteMortem.pdf" in a new folder of this run's own inside the temporary folder, beside
// "relatorio.pdf" and "verso.pdf"): the front pages of each firm's lots, firm after firm, then the
// back page. Database, printing and merge errors raise platform::Exception.
QString GerarAnteMortem(ConsultasPorFirma& lotes, platform::db::Query& qVerso, const AnteMortemFiltro& filtro,
                        const AnteMortemAvisos& avisos);

// Sets the report query's statement and the back page's statement on the two queries.
void PrepararConsultasAnteMortem(platform::db::Query& qRelatorio, platform::db::Query& qVerso);
