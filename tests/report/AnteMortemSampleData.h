#pragma once
// Sample data for the ante-mortem report: an embedded database with a table holding the report
// query's columns, filled row by row, opened through the module's Database/Query components.
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace sample {

// One slaughter lot as the report query returns it; any value may be null.
struct Lot {
    QVariant empresa = QStringLiteral("1 - FRIGORIFICO MODELO LTDA");
    QVariant localizacao = QStringLiteral("ARAGUAINA/TO");
    QVariant sif = QStringLiteral("1234");
    QVariant sequencia = 1;
    QVariant numeroLote = 1;
    QVariant pecuarista = QStringLiteral("JOAO DA SILVA");
    QVariant propriedade = QStringLiteral("FAZENDA BOA VISTA/ARAGUAINA");
    QVariant propriedadeUf = QStringLiteral("TO");
    QVariant atestadoSanitario = QStringLiteral("123456");
    QVariant curral = QStringLiteral("C01");
    QVariant rastreado = 0;
    QVariant tempoViagem = 17;
    QVariant siglaDestino = QStringLiteral("UE");
    QVariant descricaoProcedencia = QStringLiteral("UNIAO EUROPEIA");
    QVariant prioridadeDestino = 1;
    QVariant quantidadeMacho = 10;
    QVariant quantidadeFemea = 5;

    static Lot nulls();
};

// `count` lots numbered from `firstSequence`, all of one destination.
std::vector<Lot> lots(int count, int firstSequence = 1, const QString& sigla = QStringLiteral("UE"),
                      const QString& empresa = QStringLiteral("1 - FRIGORIFICO MODELO LTDA"));

class Database {
public:
    // Slaughter on 15/12/2026, communicated on 14/12/2026.
    explicit Database(const QString& folder);
    ~Database();

    void add(const std::vector<Lot>& lots);
    // The report query (rows in insertion order, totals over all rows) and the back page's query.
    platform::db::Query& openRelatorio();
    platform::db::Query& openVerso();

private:
    QString connection_;
    platform::db::Database database_;
    std::unique_ptr<platform::db::Query> relatorio_, verso_;
};

}  // namespace sample
