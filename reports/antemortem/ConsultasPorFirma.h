#pragma once
// The report queries the front pages print, one per firm. Each page is the declaration of one
// establishment to its inspection: it names the firm, location and SIF of every lot on it, and
// each firm's lots end with that firm's own totals, as in the firm's own document. For one company
// that is the report query itself; for all companies (code 0) the report query runs once for each
// company with lots on the day, by company code, each with the lots in the order the query gives.
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace platform::db {
class Query;
}

class ConsultasPorFirma {
public:
    // `qRelatorio` is the one company's query.
    explicit ConsultasPorFirma(platform::db::Query& qRelatorio);
    ~ConsultasPorFirma();
    ConsultasPorFirma(const ConsultasPorFirma&) = delete;
    ConsultasPorFirma& operator=(const ConsultasPorFirma&) = delete;

    // Closes the queries of the last run and sets up those of the filters, not yet open, read
    // once front to back; counts the lots of the day of each firm.
    void preparar(const QVariant& dataAbate, double codigoEmpresa, int ordenacao);
    // The lots of the day of the firms set up.
    int lotesDoDia() const { return lotesDoDia_; }
    // Opens the queries one after the other, `aberta` hearing of the lots of each firm read, and
    // leaves out those of firms without rows; false when none has any.
    bool abrir(const std::function<void(int lotes)>& aberta);
    // Closes them, the last opened first (on a server the later ones run inside the first one's
    // transaction), and lets them be read again at will, as a preview does.
    void fechar();

    // The queries in the order their pages print.
    const std::vector<platform::db::Query*>& consultas() const { return consultas_; }

private:
    struct Firma {
        platform::db::Query* consulta;
        int lotes;
    };

    platform::db::Query& qRelatorio_;
    std::vector<std::unique_ptr<platform::db::Query>> porFirma_;
    std::vector<Firma> firmas_;
    std::vector<platform::db::Query*> consultas_;
    int lotesDoDia_ = 0;
};
