#include "reports/antemortem/ConsultasPorFirma.h"

#include "platform/db/Query.h"
#include "reports/antemortem/AnteMortemQuery.h"

#include <algorithm>

using platform::db::Query;

namespace {

// The codes of the companies with lots on the day, in ascending order.
std::vector<double> firmasDoDia(const QVariant& dataAbate) {
    Query q;
    q.setSql(firmsOfTheDayOracleSql(), firmsOfTheDaySqliteSql(), firmsOfTheDayPostgresSql());
    q.setParam(QStringLiteral("DATA_ABATE"), dataAbate);
    q.open();
    std::vector<double> codigos;
    for (; !q.eof(); q.next()) codigos.push_back(q.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    return codigos;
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
    fechar();
    porFirma_.clear();
    consultas_.clear();
    if (codigoEmpresa != 0) {
        filtrar(qRelatorio_, dataAbate, codigoEmpresa, ordenacao);
        consultas_.push_back(&qRelatorio_);
        return;
    }
    for (double codigo : firmasDoDia(dataAbate)) {
        auto& q = porFirma_.emplace_back(std::make_unique<Query>());
        prepareReportQuery(*q);
        filtrar(*q, dataAbate, codigo, ordenacao);
        consultas_.push_back(q.get());
    }
}

bool ConsultasPorFirma::abrirAtePrimeiraComLotes() {
    while (!consultas_.empty()) {
        Query& primeira = *consultas_.front();
        primeira.open();
        if (!primeira.isEmpty()) return true;
        if (consultas_.size() == 1) return false;  // the run ends with it open, as it found the day
        primeira.close();
        consultas_.erase(consultas_.begin());
    }
    return false;
}

void ConsultasPorFirma::fechar() {
    std::for_each(consultas_.rbegin(), consultas_.rend(), [](Query* q) {
        q->close();
        q->setUniDirectional(false);
    });
}
