/*
 * Fills the plant's tables with invented purchase orders, receipts, lots and settlements drawn
 * from a seeded random generator. fillDemo() writes the reference rows and then sixty days of
 * lots; fillStress() adds one day of a chosen size to what is there. Both run a DemoWriter inside
 * inTransaction(), so a failure while filling rolls the rows back. The writer must load the
 * reference ids and the next free ids before it writes a day, since writeDay() and writeLot() draw
 * from the former and count on from the latter.
 */
#include "plantdb/DemoData.h"

#include "plantdb/PlantDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <random>
#include <stdexcept>
#include <vector>

namespace plantdb {
namespace {

const char* const kFirstNames[] = {"JOSÉ", "JOÃO", "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS",
                                   "MARIA", "ANA", "FRANCISCA", "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA",
                                   "LUIZ", "MARCOS", "RAIMUNDO", "SEBASTIÃO", "VALDIR", "ODAIR", "GERSON"};
const char* const kSurnames[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                 "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                 "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA",
                                 "DIAS", "NASCIMENTO", "ANDRADE", "MOREIRA", "NUNES", "MARQUES", "MACHADO"};
const char* const kFarms[] = {"SANTA RITA", "BOA VISTA", "SÃO JOSÉ", "TRÊS IRMÃOS", "BOA ESPERANÇA",
                              "SANTA FÉ", "RIO VERDE", "PRIMAVERA", "SÃO FRANCISCO", "ÁGUA LIMPA",
                              "BELA VISTA", "NOVA ALIANÇA", "PONTAL", "SERRA DOURADA", "CAPÃO BONITO"};
// Each municipality is stored with its state, so that a property drawn from one row never mixes
// the two.
const char* const kMunicipalities[][2] = {
    {"ARAGUAÍNA", "TO"}, {"GURUPI", "TO"}, {"PARAÍSO DO TOCANTINS", "TO"}, {"COLINAS DO TOCANTINS", "TO"},
    {"REDENÇÃO", "PA"}, {"XINGUARA", "PA"}, {"MARABÁ", "PA"}, {"SÃO FÉLIX DO XINGU", "PA"}, {"TUCUMÃ", "PA"},
    {"COLÍDER", "MT"}, {"ALTA FLORESTA", "MT"}, {"SINOP", "MT"}, {"JUARA", "MT"}, {"PORTO ALEGRE DO NORTE", "MT"},
    {"IMPERATRIZ", "MA"}, {"AÇAILÂNDIA", "MA"}};

const int kRanchers = 300, kProperties = 400, kEntities = 120, kPens = 60;
const int kLongRancher = 1;  // the rancher with the 200-character name

// Prepared INSERT of one table, one call per row.
class Inserter {
public:
    // Three columns give "VALUES (?,?,?)". The statement is prepared once, here, so the table must
    // exist before a DemoWriter is made.
    Inserter(QSqlDatabase& db, const QString& table, const QStringList& columns) : q_(db) {
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u',');
        if (!q_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks)))
            fail(q_.lastError().text());
    }
    // Values are bound by position and have to follow the order of the constructor's columns.
    void row(const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i) q_.bindValue(i, values[i]);
        if (!q_.exec()) fail(q_.lastError().text());
    }

private:
    QSqlQuery q_;
};

// No row counts as a failure here, while a NULL in the first row comes back as 0.
qint64 scalar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) fail(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    return q.value(0).toLongLong();
}

// An empty result is not an error: loadReferenceData() takes an empty company list as the sign
// that reference data is still to be written.
std::vector<qint64> ids(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) fail(QStringLiteral("%1: %2").arg(sql, q.lastError().text()));
    std::vector<qint64> out;
    while (q.next()) out.push_back(q.value(0).toLongLong());
    return out;
}

// Holds the prepared inserts, the random generator and the id counters of one filling run. Ids are
// counted in memory from the maxima read at the start, so nothing else should insert into these
// tables while it works.
class DemoWriter {
public:
    DemoWriter(QSqlDatabase& db, quint32 seed)
        : db_(db),
          rng_(seed),
          empresa_(db, "VORTA_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "CNPJ", "CIDADE", "UF", "SIF"}),
          entidade_(db, "VORTA_VEN.ENTIDADE", {"ID_ENTIDADE", "NOME", "CPF_CNPJ"}),
          pecuarista_(db, "VORTA_PEC.PECUARISTA", {"ID_PECUARISTA", "NOME", "CPF_CNPJ"}),
          propriedade_(db, "VORTA_PEC.PROPRIEDADE_RURAL", {"ID_PROPRIEDADE_RURAL", "ID_PECUARISTA", "NOME", "MUNICIPIO", "UF"}),
          especie_(db, "VORTA_PEC.ESPECIE_GADO", {"ID_ESPECIE_GADO", "DESCRICAO", "SEXO"}),
          destino_(db, "VORTA_PEC.DESTINO_ABATE", {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO", "PRIORIDADE"}),
          curral_(db, "VORTA_PEC.CURRAL", {"ID_CURRAL", "NUMERO"}),
          ordem_(db, "VORTA_PEC.ORDEM_COMPRA_GADO",
                 {"ID_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "NUMERO", "DATA", "ID_PECUARISTA", "ID_PROPRIEDADE_RURAL",
                  "ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_ACESSOR"}),
          recebimento_(db, "VORTA_PEC.RECEBIMENTO_GADO", {"ID_RECEBIMENTO_GADO", "ID_ORDEM_COMPRA_GADO", "DATA", "TEMPO_VIAGEM"}),
          item_(db, "VORTA_PEC.ITEM_RECEBIMENTO_GADO",
                {"ID_ITEM_RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO", "ID_ESPECIE_GADO", "QUANTIDADE"}),
          gta_(db, "VORTA_PEC.GTA_RECEBIMENTO", {"ID_GTA_RECEBIMENTO", "ID_RECEBIMENTO_GADO", "NUMERO", "SERIE", "QUANTIDADE"}),
          lote_(db, "VORTA_PEC.LOTE_ABATE",
                {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "DATA", "NUMERO_LOTE", "SEQUENCIA", "RASTREADO",
                 "ID_DESTINO_ABATE", "ID_PECUARISTA", "ID_PROPRIEDADE_RURAL"}),
          loteCurral_(db, "VORTA_PEC.LOTE_ABATE_CURRAL",
                      {"ID_LOTE_ABATE_CURRAL", "ID_LOTE_ABATE", "ID_CURRAL", "ID_ITEM_RECEBIMENTO_GADO", "QUANTIDADE",
                       "QUANTIDADE_MORTO", "QUANTIDADE_REJEITADO", "QUANTIDADE_EMERGENCIA"}),
          acerto_(db, "VORTA_PEC.ACERTO", {"ID_ACERTO", "ID_ORDEM_COMPRA_GADO", "DATA"}),
          devolucao_(db, "VORTA_PEC.ACERTO_DEVOLUCAO", {"ID_ACERTO_DEVOLUCAO", "ID_ACERTO", "ID_ESPECIE_GADO", "QUANTIDADE"}) {}

    // Writes fixed ids from 1 and so expects empty reference tables. The ranchers come before the
    // properties that refer to them.
    void writeReferenceData() {
        empresa_.row({1, "FRIGORÍFICO VALE DO ARAGUAIA LTDA", "12.345.678/0001-90", "ARAGUAÍNA", "TO", 2543});
        empresa_.row({2, "FRIGORÍFICO VALE DO ARAGUAIA LTDA - FILIAL REDENÇÃO", "12.345.678/0002-71", "REDENÇÃO", "PA", 4121});
        empresa_.row({3, "FRIGORÍFICO VALE DO ARAGUAIA LTDA - FILIAL COLÍDER", "12.345.678/0003-52", "COLÍDER", "MT", 3250});
        for (int id = 1; id <= kEntities; ++id)
            entidade_.row({id, id % 3 == 0 ? QStringLiteral("AGROPECUÁRIA ") + surname() + QStringLiteral(" LTDA") : personName(),
                           document(11)});
        // Surnames are added until the text has at least 200 characters; cutting it at 199 and
        // adding a letter gives exactly 200, with no space at the end wherever the cut falls.
        QString longName = QStringLiteral("CONDOMÍNIO AGROPECUÁRIO");
        for (int i = 0; longName.size() < 200; ++i) longName += u' ' + QString::fromUtf8(kSurnames[i % std::size(kSurnames)]);
        longName = longName.left(199) + u'S';
        for (int id = 1; id <= kRanchers; ++id)
            pecuarista_.row({id, id == kLongRancher ? longName : personName(), document(11)});
        for (int id = 1; id <= kProperties; ++id) {
            const auto& m = kMunicipalities[range(0, std::size(kMunicipalities) - 1)];
            // Every rancher has at least one property; the rest go to random ranchers.
            propriedade_.row({id, id <= kRanchers ? id : range(1, kRanchers),
                              QStringLiteral("FAZENDA ") + QString::fromUtf8(kFarms[range(0, std::size(kFarms) - 1)]),
                              QString::fromUtf8(m[0]), QString::fromUtf8(m[1])});
        }
        especie_.row({1, "BOI", "M"});
        especie_.row({2, "TOURO", "M"});
        especie_.row({3, "GARROTE", "M"});
        especie_.row({4, "VACA", "F"});
        especie_.row({5, "NOVILHA", "F"});
        destino_.row({1, "UE", "UNIÃO EUROPEIA", 1});
        destino_.row({2, "CHN", "CHINA", 2});
        destino_.row({3, "HIL", "COTA HILTON", 3});
        destino_.row({4, "EXP", "EXPORTAÇÃO GERAL", 4});
        destino_.row({5, "MI", "MERCADO INTERNO", 5});
        for (int id = 1; id <= kPens; ++id) curral_.row({id, id});
    }

    void loadReferenceData() {
        companies_ = ids(db_, "SELECT CODIGO_EMPRESA FROM VORTA_FIS.EMPRESA ORDER BY 1");
        // Only an empty company table triggers the writing, so a later run keeps the reference
        // rows. The companies are then read again, as the first query found none.
        if (companies_.empty()) {
            writeReferenceData();
            companies_ = ids(db_, "SELECT CODIGO_EMPRESA FROM VORTA_FIS.EMPRESA ORDER BY 1");
        }
        // pick() needs at least one entry in each of these lists, and the pens need two, because
        // writeLot() may spread an item over neighbouring pens.
        males_ = ids(db_, "SELECT ID_ESPECIE_GADO FROM VORTA_PEC.ESPECIE_GADO WHERE SEXO = 'M' ORDER BY 1");
        females_ = ids(db_, "SELECT ID_ESPECIE_GADO FROM VORTA_PEC.ESPECIE_GADO WHERE SEXO = 'F' ORDER BY 1");
        destinations_ = ids(db_, "SELECT ID_DESTINO_ABATE FROM VORTA_PEC.DESTINO_ABATE ORDER BY 1");
        pens_ = ids(db_, "SELECT ID_CURRAL FROM VORTA_PEC.CURRAL ORDER BY 1");
        // Unlike the lists above, only the highest id is kept: these ids are taken to run from 1
        // without gaps, as writeReferenceData() gives them.
        ranchers_ = scalar(db_, "SELECT MAX(ID_PECUARISTA) FROM VORTA_PEC.PECUARISTA");
        properties_ = scalar(db_, "SELECT MAX(ID_PROPRIEDADE_RURAL) FROM VORTA_PEC.PROPRIEDADE_RURAL");
        entities_ = scalar(db_, "SELECT MAX(ID_ENTIDADE) FROM VORTA_VEN.ENTIDADE");
        // COALESCE turns the NULL maximum of an empty table into 0, so numbering starts at 1; with
        // 250 as the highest id it goes on at 251.
        nextOrder_ = scalar(db_, "SELECT COALESCE(MAX(ID_ORDEM_COMPRA_GADO), 0) + 1 FROM VORTA_PEC.ORDEM_COMPRA_GADO");
        nextReceipt_ = scalar(db_, "SELECT COALESCE(MAX(ID_RECEBIMENTO_GADO), 0) + 1 FROM VORTA_PEC.RECEBIMENTO_GADO");
        nextItem_ = scalar(db_, "SELECT COALESCE(MAX(ID_ITEM_RECEBIMENTO_GADO), 0) + 1 FROM VORTA_PEC.ITEM_RECEBIMENTO_GADO");
        nextGta_ = scalar(db_, "SELECT COALESCE(MAX(ID_GTA_RECEBIMENTO), 0) + 1 FROM VORTA_PEC.GTA_RECEBIMENTO");
        nextLot_ = scalar(db_, "SELECT COALESCE(MAX(ID_LOTE_ABATE), 0) + 1 FROM VORTA_PEC.LOTE_ABATE");
        nextPenRecord_ = scalar(db_, "SELECT COALESCE(MAX(ID_LOTE_ABATE_CURRAL), 0) + 1 FROM VORTA_PEC.LOTE_ABATE_CURRAL");
        nextSettlement_ = scalar(db_, "SELECT COALESCE(MAX(ID_ACERTO), 0) + 1 FROM VORTA_PEC.ACERTO");
        nextReturn_ = scalar(db_, "SELECT COALESCE(MAX(ID_ACERTO_DEVOLUCAO), 0) + 1 FROM VORTA_PEC.ACERTO_DEVOLUCAO");
    }

    // `lots` lots on the day, each company numbering its own lots after those it already has.
    void writeDay(const QDate& day, int lots) {
        // Deals the day's lots to the companies at random. Each lot keeps its index over the whole
        // day, and writeLot() treats indexes 0 to 3 as special cases, so a call with at least 4
        // lots contains each of them once, whichever company gets it.
        std::vector<std::vector<int>> perCompany(companies_.size());
        for (int i = 0; i < lots; ++i) perCompany[range(0, int(companies_.size()) - 1)].push_back(i);
        for (size_t c = 0; c < companies_.size(); ++c) {
            QSqlQuery q(db_);
            q.prepare(QStringLiteral("SELECT COALESCE(MAX(L.NUMERO_LOTE), 0), COALESCE(MAX(L.SEQUENCIA), 0)"
                                     " FROM VORTA_PEC.LOTE_ABATE L JOIN VORTA_PEC.ORDEM_COMPRA_GADO O"
                                     " ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                                     " WHERE L.DATA = ? AND O.CODIGO_EMPRESA = ?"));
            q.addBindValue(iso(day));
            q.addBindValue(companies_[c]);
            if (!q.exec() || !q.next()) fail(q.lastError().text());
            // For a company whose highest lot number and sequence of the day are 7, both go on at
            // 8; a company without lots that day starts at 1.
            const int firstNumber = q.value(0).toInt() + 1, firstSequence = q.value(1).toInt() + 1;
            const int n = int(perCompany[c].size());
            std::vector<int> sequence(n);
            for (int k = 0; k < n; ++k) sequence[k] = firstSequence + k;
            // Fisher-Yates shuffle: each place from the last down is swapped with one at or before
            // it. Three lots from 8 on keep the numbers 8, 9, 10 while their sequences may become
            // 9, 10, 8, still without gaps or duplicates.
            for (int k = n - 1; k > 0; --k) std::swap(sequence[k], sequence[range(0, k)]);
            // Reset for each company, because an order belongs to one company.
            qint64 sharedOrder = 0;
            for (int k = 0; k < n; ++k) {
                // Some orders are slaughtered in two lots on the same day.
                const bool sameOrder = sharedOrder != 0 && perCompany[c][k] >= 4 && chance(12);
                // The order returned is the one the next lot of this company may join; passing 0
                // asks for a new one. Indexes below 4 always get a new order, which the return
                // written for index 3 depends on.
                sharedOrder = writeLot(companies_[c], day, firstNumber + k, sequence[k], perCompany[c][k],
                                       sameOrder ? sharedOrder : 0);
            }
        }
    }

private:
    // Both ends are included and hi must not be below lo, so an empty list, which would give
    // range(0, -1), must not reach it. Taking the remainder directly keeps the numbers for a seed
    // the same across standard libraries, which std::uniform_int_distribution does not promise.
    int range(int lo, int hi) { return lo + int(rng_() % quint32(hi - lo + 1)); }
    // With 12, the draws 1 to 12 out of 1 to 100 succeed.
    bool chance(int percent) { return range(1, 100) <= percent; }
    // The one form in which dates are both written and looked up; writeDay() finds a day's earlier
    // lots by comparing against it.
    static QString iso(const QDate& d) { return d.toString(Qt::ISODate); }
    QString surname() { return QString::fromUtf8(kSurnames[range(0, std::size(kSurnames) - 1)]); }
    QString personName() {
        QString name = QString::fromUtf8(kFirstNames[range(0, std::size(kFirstNames) - 1)]);
        if (chance(50)) name += u' ' + QString::fromUtf8(kFirstNames[range(0, std::size(kFirstNames) - 1)]);
        return name + u' ' + surname() + u' ' + surname();
    }
    // Kept as text so that leading zeros survive.
    QString document(int digits) {
        QString s;
        for (int i = 0; i < digits; ++i) s += QChar(u'0' + range(0, 9));
        return s;
    }
    qint64 pick(const std::vector<qint64>& v) { return v[range(0, int(v.size()) - 1)]; }
    // The caller draws the value before the percentage is drawn, so the generator advances even
    // when the result is NULL. The NULL is typed as a 64-bit integer, like the values.
    QVariant maybe(int percent, qint64 value) { return chance(percent) ? QVariant(value) : QVariant(QMetaType(QMetaType::LongLong)); }

    // One lot; `special` 0 to 3 gives each day its lot of the long rancher name, of the long
    // certificate list, without destination, and with both sexes and a return. Returns the order.
    qint64 writeLot(qint64 company, const QDate& day, int number, int sequence, int special, qint64 order) {
        // Ids start at 1, which leaves 0 free to mean that no order was given.
        const bool newOrder = order == 0;
        if (newOrder) {
            order = nextOrder_++;
            // The order is dated 3 to 20 days before the lot and the receipts one day before it,
            // so the dates always run order, receipt, lot. The number follows the id: order 12
            // gets 50012.
            ordem_.row({order, company, 50000 + order, iso(day.addDays(-range(3, 20))), maybe(95, range(1, int(ranchers_))),
                        range(1, int(properties_)), maybe(60, range(1, int(entities_))), maybe(70, range(1, int(entities_)))});
        }
        const qint64 lot = nextLot_++;
        // The lot may name a rancher and a property of its own beside those of the order: about 15
        // and 10 lots in 100 do, and index 0 always names the rancher with the long name. The
        // destination is NULL for index 2 and for about 8 in 100 of the others.
        lote_.row({lot, order, iso(day), number, sequence, chance(40) ? 1 : 0,
                   special == 2 || chance(8) ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(pick(destinations_)),
                   special == 0 ? QVariant(kLongRancher) : maybe(15, range(1, int(ranchers_))),
                   maybe(10, range(1, int(properties_)))});
        const bool bothSexes = special == 3 || chance(20);
        // Apart from index 3, about 20 lots in 100 start with both sexes; 60 percent of the other
        // 80, or 48, start with a male kind only, which leaves 32 with a female one. At least one
        // kind is therefore present.
        const bool male = bothSexes || chance(60);
        std::vector<qint64> kinds;
        if (male) kinds.push_back(pick(males_));
        if (bothSexes || !male) kinds.push_back(pick(females_));
        // The extra kind can repeat one already chosen, which gives a receipt two items of the
        // same kind, or bring in the other sex.
        if (chance(15)) kinds.push_back(pick(chance(50) ? males_ : females_));
        const int receipts = chance(80) ? 1 : 2;
        for (int r = 0; r < receipts; ++r) {
            const qint64 receipt = nextReceipt_++;
            recebimento_.row({receipt, order, iso(day.addDays(-1)), range(2, 36)});
            // Only the first receipt of index 1 gets the long list; a second one has 1 to 3 like
            // the rest.
            const int certificates = special == 1 && r == 0 ? 35 : range(1, 3);
            for (int g = 0; g < certificates; ++g)
                gta_.row({nextGta_++, receipt, QString::number(100000 + range(0, 899999)),
                          QString(QChar(u'A' + range(0, 4))), range(5, 40)});
            for (qint64 kind : kinds) {
                const qint64 item = nextItem_++;
                const int heads = range(5, 40);
                item_.row({item, receipt, kind, heads});
                // Stops one short of the last pen so that firstPen + 1 exists: with 60 pens it is
                // at most 58, and the second part then uses 59.
                const int firstPen = range(0, int(pens_.size()) - 2);
                // Of 20 heads a split may put 13 in the first pen and 7 in the next; without a
                // split the second part is 0 and gets no row. Either way the pen quantities of an
                // item add up to its heads.
                const int split = chance(25) ? range(1, heads - 1) : heads;
                for (int part = 0; part < 2; ++part) {
                    const int quantity = part == 0 ? split : heads - split;
                    if (quantity == 0) continue;
                    loteCurral_.row({nextPenRecord_++, lot, pens_[firstPen + part], item, quantity,
                                     chance(5) ? 1 : 0, chance(3) ? 1 : 0, chance(3) ? 1 : 0});
                }
            }
        }
        // A lot that joins an earlier order writes no settlement, so an order has one at most. The
        // returned kind is one of those received, and 1 to 3 heads stay below the 5 that the
        // smallest item has.
        if (newOrder && (special == 3 || chance(12))) {
            const qint64 settlement = nextSettlement_++;
            acerto_.row({settlement, order, iso(day)});
            devolucao_.row({nextReturn_++, settlement, kinds[range(0, int(kinds.size()) - 1)], range(1, 3)});
        }
        return order;
    }

    // Held by reference, so the connection must outlive the writer.
    QSqlDatabase& db_;
    std::mt19937 rng_;
    Inserter empresa_, entidade_, pecuarista_, propriedade_, especie_, destino_, curral_, ordem_, recebimento_,
        item_, gta_, lote_, loteCurral_, acerto_, devolucao_;
    std::vector<qint64> companies_, males_, females_, destinations_, pens_;
    qint64 ranchers_ = 0, properties_ = 0, entities_ = 0;
    qint64 nextOrder_ = 1, nextReceipt_ = 1, nextItem_ = 1, nextGta_ = 1, nextLot_ = 1, nextPenRecord_ = 1,
           nextSettlement_ = 1, nextReturn_ = 1;
};

// Runs the writer inside one transaction; a server then updates its statistics.
template <typename Fill>
void inTransaction(QSqlDatabase& db, Fill fill) {
    if (!db.transaction()) fail(db.lastError().text());
    try {
        fill();
    } catch (...) {
        // Reached for whatever the filling throws, database error or not; the caller still gets
        // the original exception.
        db.rollback();
        throw;
    }
    if (!db.commit()) fail(db.lastError().text());
    // A server plans the report's joins from its statistics: bring them up to date at once
    // rather than when its background analysis comes round.
    if (db.driverName() == u"QPSQL") {
        // This runs after the commit: a failure here is thrown although the rows are already
        // stored.
        QSqlQuery analyze(db);
        if (!analyze.exec(QStringLiteral("ANALYZE"))) fail(analyze.lastError().text());
    }
}

}  // namespace

void fillDemo(QSqlDatabase& db, quint32 seed, const QDate& today) {
    inTransaction(db, [&] {
        // Local to the lambda, so its prepared statements are gone before the commit or rollback.
        DemoWriter writer(db, seed);
        writer.writeReferenceData();
        writer.loadReferenceData();
        // A second generator sets the lots per day, so the day sizes for a seed do not shift when
        // writeLot() comes to draw more or fewer numbers.
        std::mt19937 lotsPerDay(seed ^ 0x5eedu);
        // Offsets -40 to 19 are sixty days with today among them, each with 20 to 80 lots.
        for (int offset = -40; offset < 20; ++offset)
            writer.writeDay(today.addDays(offset), 20 + int(lotsPerDay() % 61));
    });
}

// Works with or without earlier data: loadReferenceData() writes reference rows only if there is
// no company, and the new lots are numbered after those the day already has.
void fillStress(QSqlDatabase& db, const QDate& day, int lots, quint32 seed) {
    inTransaction(db, [&] {
        DemoWriter writer(db, seed);
        writer.loadReferenceData();
        writer.writeDay(day, lots);
    });
}

}  // namespace plantdb
