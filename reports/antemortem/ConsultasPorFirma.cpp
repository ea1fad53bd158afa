/*
 * Sets up, opens and closes one report query per firm, so that each firm's lots print apart.
 * preparar fills firmas_ with what is to be opened, and abrir moves on to consultas_ what is to be
 * printed. Because abrir appends, it goes once after each preparar.
 */
#include "reports/antemortem/ConsultasPorFirma.h"

#include "platform/db/Query.h"
#include "reports/antemortem/AnteMortemQuery.h"

#include <algorithm>

using platform::db::Query;

namespace {

struct LotesDaFirma {
    double codigo;
    int lotes;
};

// The companies chosen (0: all) with lots on the day, by code.
std::vector<LotesDaFirma> firmasDoDia(const QVariant& dataAbate, double codigoEmpresa) {
    Query q;
    q.setSql(firmsOfTheDayOracleSql(), firmsOfTheDaySqliteSql(), firmsOfTheDayPostgresSql());
    q.setParam(QStringLiteral("DATA_ABATE"), dataAbate);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    std::vector<LotesDaFirma> firmas;
    for (; !q.eof(); q.next())
        firmas.push_back({q.asFloat(QStringLiteral("CODIGO_EMPRESA")), int(q.asInteger(QStringLiteral("LOTES")))});
    return firmas;
}

void filtrar(Query& q, const QVariant& dataAbate, double codigoEmpresa, int ordenacao) {
    q.setUniDirectional(true);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.setParam(QStringLiteral("DATA_ABATE"), dataAbate);
    q.setParam(QStringLiteral("ORDENACAO"), double(ordenacao));
    q.setParam(QStringLiteral("HABILITACAO"), 0);
}

}  // namespace

ConsultasPorFirma::ConsultasPorFirma(Query& qRelatorio) : qRelatorio_(qRelatorio) {}

ConsultasPorFirma::~ConsultasPorFirma() { fechar(); }

void ConsultasPorFirma::preparar(const QVariant& dataAbate, double codigoEmpresa, int ordenacao) {
    // Closing comes first: consultas_ may point to queries that porFirma_ owns and the next line
    // destroys.
    fechar();
    porFirma_.clear();
    firmas_.clear();
    consultas_.clear();
    const std::vector<LotesDaFirma> doDia = firmasDoDia(dataAbate, codigoEmpresa);
    lotesDoDia_ = 0;
    // Firms with 2 and 5 lots give 7, the total of the work that abrir reports firm by firm.
    for (const LotesDaFirma& f : doDia) lotesDoDia_ += f.lotes;
    if (codigoEmpresa != 0) {
        filtrar(qRelatorio_, dataAbate, codigoEmpresa, ordenacao);
        // The chosen company is set up even with no lots on the day; abrir then finds its query
        // empty.
        firmas_.push_back({&qRelatorio_, lotesDoDia_});
        return;
    }
    for (const LotesDaFirma& f : doDia) {
        // Each query lives on the heap, so the pointers in firmas_ stay good while this vector
        // grows.
        auto& q = porFirma_.emplace_back(std::make_unique<Query>());
        prepareReportQuery(*q);
        filtrar(*q, dataAbate, f.codigo, ordenacao);
        firmas_.push_back({q.get(), f.lotes});
    }
}

bool ConsultasPorFirma::abrir(const std::function<void(int)>& aberta) {
    for (const Firma& firma : firmas_) {
        firma.consulta->open();
        aberta(firma.lotes);
        // Closed at once, an empty one is the last opened.
        if (firma.consulta->isEmpty() && firmas_.size() > 1) firma.consulta->close();
        else consultas_.push_back(firma.consulta);
    }
    // A lone firm's query stays in the list even when empty, so the list's length does not tell
    // whether there are rows.
    return std::any_of(consultas_.begin(), consultas_.end(), [](const Query* q) { return !q->isEmpty(); });
}

void ConsultasPorFirma::fechar() {
    std::for_each(consultas_.rbegin(), consultas_.rend(), [](Query* q) {
        q->close();
        q->setUniDirectional(false);
    });
}
