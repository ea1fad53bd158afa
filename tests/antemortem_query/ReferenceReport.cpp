/*
 * Works out in C++, from the raw tables, the rows the report query is expected to return. The
 * constructor reads the tables once into maps and indexes pens, certificates and returned heads;
 * rows() works from these copies alone, so later changes to the database are not seen. For one day
 * it selects the lots, computes each lot's values, sorts them and finally adds the day's totals.
 * Fields are addressed by position, so a select list and the indexes used in rows() must change
 * together.
 */
#include "tests/antemortem_query/ReferenceReport.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace antemortem::test {
namespace {

// A visible mark for null, so that a null and an empty text do not compare as equal.
const QString kNull = QStringLiteral("<null>");

using Row = QList<QVariant>;

// Every row of a table, keyed by its first column.
QMap<qint64, Row> table(QSqlDatabase db, const QString& sql) {
    // The map iterates in ascending key order whatever order the database returns, which makes the
    // later steps repeatable. A second row with the same key would replace the first.
    QMap<qint64, Row> rows;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    while (q.next()) {
        Row r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        rows.insert(r[0].toLongLong(), r);
    }
    return rows;
}

QString text(const QVariant& v) { return v.isNull() ? kNull : v.toString(); }
// Oracle's view of text: empty is NULL.
QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant oracleText(const QVariant& v) { return v.isNull() ? v : orNull(v.toString()); }
// Counts characters, not bytes, and yields null when nothing is left.
QVariant cut(const QVariant& v, int n) { return v.isNull() ? v : orNull(v.toString().left(n)); }

// A lot's values before the day's totals are known. The sort keys are kept beside the texts as
// numbers, so lot 9 comes before lot 10.
struct Expected {
    QStringList values;
    QVariant prioridade;
    qint64 numero, sequencia;
    QString empresa;
    qint64 machos, femeas;
};

}  // namespace

// The order is that of the values built in rows(): nineteen per lot, then the five appended at the
// end.
QStringList reportColumns() {
    return {"EMPRESA", "LOCALIZACAO", "SIF", "SEQUENCIA", "NUMERO_LOTE", "DATA", "PECUARISTA", "PROPRIEDADE",
            "PROPRIEDADE_UF", "ATESTADO_SANITARIO", "CURRAL", "RASTREADO", "TEMPO_VIAGEM", "SIGLA_DESTINO",
            "DESCRICAO_PROCEDENCIA", "PRIORIDADE_DESTINO", "QUANTIDADE_MACHO", "QUANTIDADE_FEMEA", "PROCEDENCIA",
            "QUANTIDADE_MACHO_TOTAL", "QUANTIDADE_FEMEA_TOTAL", "QUANTIDADE_TOTAL", "P_DATA_ABATE", "P_DATA_COMUNICACAO"};
}

ReferenceReport::ReferenceReport(QSqlDatabase db) {
    empresas_ = table(db, "select codigo_empresa, razao_social, cidade, uf, sif from vorta_fis.empresa");
    entidades_ = table(db, "select id_entidade, nome from vorta_ven.entidade");
    pecuaristas_ = table(db, "select id_pecuarista, nome from vorta_pec.pecuarista");
    propriedades_ = table(db, "select id_propriedade_rural, nome, municipio, uf from vorta_pec.propriedade_rural");
    especies_ = table(db, "select id_especie_gado, sexo from vorta_pec.especie_gado");
    destinos_ = table(db, "select id_destino_abate, sigla, descricao, prioridade from vorta_pec.destino_abate");
    currais_ = table(db, "select id_curral, numero from vorta_pec.curral");
    ordens_ = table(db, "select id_ordem_compra_gado, codigo_empresa, id_pecuarista, id_propriedade_rural, "
                                  "id_entidade_proprietario, id_entidade_acessor from vorta_pec.ordem_compra_gado");
    recebimentos_ = table(db, "select id_recebimento_gado, id_ordem_compra_gado, tempo_viagem from vorta_pec.recebimento_gado");
    itens_ = table(db, "select id_item_recebimento_gado, id_recebimento_gado, id_especie_gado from vorta_pec.item_recebimento_gado");
    gtas_ = table(db, "select id_gta_recebimento, id_recebimento_gado, numero, serie from vorta_pec.gta_recebimento");
    lotes_ = table(db, "select id_lote_abate, id_ordem_compra_gado, data, numero_lote, sequencia, rastreado, "
                                 "id_destino_abate, id_pecuarista, id_propriedade_rural from vorta_pec.lote_abate");
    // The fifth field is the pen's total heads: 9 + 1 + 0 + 0 gives 10. Dead, rejected and
    // emergency animals count as well.
    penRecords_ = table(db, "select id_lote_abate_curral, id_lote_abate, id_curral, id_item_recebimento_gado, "
                                      "quantidade + quantidade_morto + quantidade_rejeitado + quantidade_emergencia "
                                      "from vorta_pec.lote_abate_curral");
    acertos_ = table(db, "select id_acerto, id_ordem_compra_gado from vorta_pec.acerto");
    devolucoes_ = table(db, "select id_acerto_devolucao, id_acerto, id_especie_gado, quantidade from vorta_pec.acerto_devolucao");

    // Returns are summed by order and kind of cattle, the order being found through the
    // settlement. Two returns of 2 and 3 heads for the same pair give 5.
    for (const Row& d : devolucoes_) returned_[{acertos_[d[1].toLongLong()][1].toLongLong(), d[2].toLongLong()}] += d[3].toLongLong();
    for (const Row& c : penRecords_) pensOfLot_[c[1].toLongLong()] << c;
    for (const Row& g : gtas_) gtasOfReceipt_[g[1].toLongLong()] << g;
}

std::vector<QStringList> ReferenceReport::rows(const QDate& day, int company, int ordering, int habilitacao) const {
    // The lots of the day and company, and the receipts of each order that meet their pens.
    QList<Row> lots;
    // Kept by order, not by lot: two lots of one order on the same day both show the longest
    // travel time found among the pens of either. This is why it is filled before any lot is
    // computed.
    std::map<qint64, std::optional<qint64>> travel;  // order -> largest travel time of its joined receipts
    for (const Row& l : lotes_) {
        const Row& o = ordens_[l[1].toLongLong()];
        if (l[2].toString() != day.toString(Qt::ISODate) || (company != 0 && o[1].toLongLong() != company) ||
            !empresas_.contains(o[1].toLongLong()))
            continue;
        lots << l;
        for (const Row& c : pensOfLot_.value(l[0].toLongLong())) {
            const Row& receipt = recebimentos_[itens_[c[3].toLongLong()][1].toLongLong()];
            // A receipt that belongs to another order than the lot's adds no travel time.
            if (receipt[1].toLongLong() != o[0].toLongLong()) continue;
            auto& t = travel[o[0].toLongLong()];
            // A null time never replaces a known one; if all are null, the entry stays empty and
            // is shown as null.
            if (!receipt[2].isNull() && (!t || *t < receipt[2].toLongLong())) t = receipt[2].toLongLong();
        }
    }

    std::vector<Expected> out;
    for (const Row& l : lots) {
        const qint64 lotId = l[0].toLongLong();
        const Row& o = ordens_[l[1].toLongLong()];
        const qint64 orderId = o[0].toLongLong();
        qint64 heads[2] = {0, 0};  // male, female, over all pens of the lot
        // A set, because equal pairs count once: two male kinds without returns make one entry,
        // while a kind with returns adds another. No return at all and a return of 0 are different
        // entries.
        std::set<std::tuple<int, std::optional<qint64>>> combinations;  // (sex, returns of the kind)
        QSet<qint64> receipts;
        std::set<qint64> penNumbers;
        for (const Row& c : pensOfLot_.value(lotId)) {
            const Row& item = itens_[c[3].toLongLong()];
            const int female = especies_[item[2].toLongLong()][1].toString() == u"F";
            heads[female] += c[4].toLongLong();
            penNumbers.insert(currais_[c[2].toLongLong()][1].toLongLong());
            // Heads and pen numbers are taken before this check, so such a pen still counts in
            // them, but it brings no certificate and no combination.
            if (recebimentos_[item[1].toLongLong()][1].toLongLong() != orderId) continue;  // not joined
            receipts << item[1].toLongLong();
            const auto r = returned_.find({orderId, item[2].toLongLong()});
            combinations.insert({female, r == returned_.end() ? std::nullopt : std::optional(r->second)});
        }
        qint64 sums[2] = {0, 0};
        bool listed = false;
        // Each combination counts all the lot's heads of its sex again, less its own returns. With
        // 10 males and returns of none and 3, the sum is 10 + 7 = 17. A lot is listed if some
        // combination has heads, even when returns bring its sum to 0; with none it is left out.
        for (const auto& [female, ret] : combinations) {
            if (heads[female] <= 0) continue;
            listed = true;
            sums[female] += heads[female] - ret.value_or(0);
        }
        if (!listed) continue;

        const Row& e = empresas_[o[1].toLongLong()];
        const QVariant acessor = o[5].isNull() ? QVariant() : oracleText(entidades_[o[5].toLongLong()][1]);
        // The agent is considered only when the order names no owner.
        const QVariant fallback = o[4].isNull() ? acessor : QVariant();
        const QVariant nomeLote = l[7].isNull() ? QVariant() : cut(pecuaristas_[l[7].toLongLong()][1], 200);
        const QVariant nomeOrdem = o[2].isNull() ? QVariant() : cut(pecuaristas_[o[2].toLongLong()][1], 200);
        const QVariant first = nomeLote.isNull() ? fallback : nomeLote;
        // The order of choice is the lot's rancher, the agent where allowed, then the order's
        // rancher.
        const QVariant pecuarista = !first.isNull() ? first : (nomeOrdem.isNull() ? fallback : nomeOrdem);
        // The lot's own property takes precedence over the order's.
        const QVariant propId = l[8].isNull() ? o[3] : l[8];
        QVariant propriedade, uf;
        if (!propId.isNull() && propriedades_.contains(propId.toLongLong())) {
            const Row& p = propriedades_[propId.toLongLong()];
            QStringList parts;
            // Skipping nulls avoids a dangling separator: a farm without a town reads just as its
            // name.
            for (const QVariant& v : {p[1], p[2]})
                if (!v.isNull()) parts << v.toString();
            propriedade = cut(orNull(parts.join(QStringLiteral(" - "))), 200);
            uf = cut(p[3], 200);
        }
        // The set drops duplicates and sorts numbers as text, so 10 precedes 9; pen numbers are
        // sorted as integers, so 9 precedes 10.
        std::set<std::pair<QString, QString>> certificates;
        for (qint64 receipt : receipts)
            for (const Row& g : gtasOfReceipt_.value(receipt)) certificates.insert({g[2].toString(), g[3].toString()});
        QStringList certificateTexts, penTexts;
        for (const auto& [numero, serie] : certificates) certificateTexts << QStringLiteral("GTA %1-%2").arg(numero, serie);
        for (qint64 n : penNumbers) penTexts << QString::number(n);
        // A lot without destination gets four nulls, so the positions read below exist.
        Row destino = l[6].isNull() ? Row{QVariant(), QVariant(), QVariant(), QVariant()} : destinos_[l[6].toLongLong()];
        for (int text : {1, 2}) destino[text] = oracleText(destino[text]);
        QVariant procedencia = propriedade;
        if (habilitacao == 1) {
            QString tracked;
            if (l[5].toLongLong() != 0)
                tracked = destino[1].isNull() ? QStringLiteral(" (RASTR) ") : QStringLiteral(" (%1)").arg(destino[1].toString());
            // The cut comes after the suffix is added, so a long name can lose part or all of it.
            // The trailing space after (RASTR) is part of the expected text.
            procedencia = orNull(((propriedade.isNull() ? QString() : propriedade.toString()) + tracked).left(120));
        }
        const auto t = travel[orderId];
        Expected x;
        x.empresa = QStringLiteral("%1 - %2").arg(e[0].toString(), e[1].toString());
        x.values = {x.empresa, QStringLiteral("%1/%2").arg(e[2].toString(), e[3].toString()), text(e[4]), l[4].toString(),
                    l[3].toString(), l[2].toString(), text(pecuarista), text(propriedade), text(uf),
                    text(cut(orNull(certificateTexts.join(QStringLiteral(", "))), 500)),
                    text(cut(orNull(penTexts.join(QStringLiteral(", "))), 40)), l[5].toString(),
                    t ? QString::number(*t) : kNull, text(destino[1]), text(destino[2]), text(destino[3]),
                    QString::number(sums[0]), QString::number(sums[1]), text(procedencia)};
        x.prioridade = destino[3];
        x.numero = l[3].toLongLong();
        x.sequencia = l[4].toLongLong();
        x.machos = sums[0];
        x.femeas = sums[1];
        out.push_back(x);
    }

    // Lots without priority go last. Ties are broken by lot number or sequence, as the ordering
    // asks, then by company text; lots still equal keep the order of their ids.
    std::stable_sort(out.begin(), out.end(), [&](const Expected& a, const Expected& b) {
        if (a.prioridade.isNull() != b.prioridade.isNull()) return b.prioridade.isNull();
        if (!a.prioridade.isNull() && a.prioridade.toLongLong() != b.prioridade.toLongLong())
            return a.prioridade.toLongLong() < b.prioridade.toLongLong();
        const qint64 ka = ordering == 0 ? a.numero : a.sequencia, kb = ordering == 0 ? b.numero : b.sequencia;
        if (ka != kb) return ka < kb;
        return a.empresa < b.empresa;
    });
    // The totals need the complete list, and every row repeats them: lots with 28 and 0 males both
    // show 28.
    qint64 machos = 0, femeas = 0;
    for (const Expected& x : out) machos += x.machos, femeas += x.femeas;
    std::vector<QStringList> rows;
    for (const Expected& x : out)
        rows.push_back(x.values + QStringList{QString::number(machos), QString::number(femeas), QString::number(machos + femeas),
                                              QStringLiteral("COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA %1, O SEGUINTE ABATE:")
                                                  .arg(day.toString(QStringLiteral("dd/MM/yyyy"))),
                                              day.addDays(-1).toString(Qt::ISODate)});
    return rows;
}

}  // namespace antemortem::test
