// Seeded demo and stress data: reproducible, and holding what the report has to cope with.
#include "tests/plantdb/HostDatabase.h"

#include "plantdb/DemoData.h"

#include <QCryptographicHash>

using namespace plantdb::test;

namespace {

// Fills in-memory plant databases through fillDemo and fillStress and judges the result by reading
// it back in SQL. Each Demo owns one host connection with a new schema; a test runs a filler on
// db(), then compares the whole content by digest() or single figures by scalar(). The fixed date
// keeps the expected days independent of the day of the run.
const QDate kToday(2026, 12, 15);

// A fresh in-memory plant database on its own host connection.
class Demo {
public:
    // host_ has opened and prepared the connection before createSchema uses it. Each in-memory
    // connection is a database of its own, so nothing carries over between two Demos.
    explicit Demo(const QString& name) : host_(QStringLiteral(":memory:"), name) {
        QSqlDatabase db = host_.db();
        plantdb::createSchema(db);
    }
    QSqlDatabase db() const { return host_.db(); }

    // Every row of every table the demo writes, in key order.
    QByteArray digest() const {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* table : {"VORTA_FIS.EMPRESA", "VORTA_VEN.ENTIDADE", "VORTA_PEC.PECUARISTA",
                                  "VORTA_PEC.PROPRIEDADE_RURAL", "VORTA_PEC.ORDEM_COMPRA_GADO", "VORTA_PEC.RECEBIMENTO_GADO",
                                  "VORTA_PEC.ITEM_RECEBIMENTO_GADO", "VORTA_PEC.GTA_RECEBIMENTO", "VORTA_PEC.LOTE_ABATE",
                                  "VORTA_PEC.LOTE_ABATE_CURRAL", "VORTA_PEC.ACERTO", "VORTA_PEC.ACERTO_DEVOLUCAO"}) {
            QSqlQuery q(db());
            // Without the order by, SQL promises no row order, and equal data could hash
            // differently.
            EXPECT_TRUE(q.exec(QStringLiteral("select * from %1 order by 1").arg(QLatin1String(table))));
            // The '|' after each value keeps neighbours apart: "1", "23" and "12", "3" would
            // otherwise hash alike. NULL and an empty text do hash alike.
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i) hash.addData(q.value(i).toString().toUtf8() + '|');
        }
        return hash.result();
    }
    // A failing or empty query fails the test but still returns, with an invalid value whose
    // toInt() is 0.
    QVariant scalar(const QString& sql) const {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString();
        return q.value(0);
    }

private:
    HostDatabase host_;
};

}  // namespace

TEST(DemoData, SameSeedSameDataOtherSeedOtherData) {
    QByteArray digests[3];
    // 7 against 7 shows that a seed repeats its data, 7 against 8 that the seed has an effect.
    const quint32 seeds[3] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        Demo demo(QStringLiteral("demo%1").arg(i));
        QSqlDatabase db = demo.db();
        plantdb::fillDemo(db, seeds[i], kToday);
        digests[i] = demo.digest();
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_NE(digests[0], digests[2]);
}

TEST(DemoData, HoldsWhatTheReportMustCopeWith) {
    Demo demo(QStringLiteral("demo"));
    QSqlDatabase db = demo.db();
    plantdb::fillDemo(db, 1, kToday);
    EXPECT_EQ(demo.scalar("select count(distinct sif) from vorta_fis.empresa where sif is not null").toInt(), 3);
    EXPECT_GE(demo.scalar("select count(*) from vorta_pec.pecuarista").toInt(), 200);
    EXPECT_GE(demo.scalar("select count(*) from vorta_pec.propriedade_rural").toInt(), 200);
    // From 40 days before kToday to 19 days after it is 40 + 1 + 19 = 60 days, so 60 distinct
    // dates leave no gap.
    EXPECT_EQ(demo.scalar("select min(data) || ' ' || max(data) || ' ' || count(distinct data) from vorta_pec.lote_abate")
                  .toString().toStdString(), "2026-11-05 2027-01-03 60");
    // The comparison itself is selected and gives 1 or 0, so one figure checks both the emptiest
    // and the fullest day.
    EXPECT_EQ(demo.scalar("select min(n) >= 20 and max(n) <= 80 from (select count(*) n from vorta_pec.lote_abate group by data)")
                  .toInt(), 1);
    // Every day: males and females, a lot without destination, the 200-character rancher.
    const QString everyDay = QStringLiteral("select count(distinct l.data) from vorta_pec.lote_abate l where %1");
    // everyDay counts the days with at least one lot that meets the condition, so 60 means all of
    // them. Both exists clauses look at the same lot l: males and females must be mixed within one
    // lot, not just on one day.
    EXPECT_EQ(demo.scalar(everyDay.arg("exists (select 1 from vorta_pec.lote_abate_curral c join vorta_pec.item_recebimento_gado i "
                                       "using (id_item_recebimento_gado) join vorta_pec.especie_gado e using (id_especie_gado) "
                                       "where c.id_lote_abate = l.id_lote_abate and e.sexo = 'M') and exists (select 1 from "
                                       "vorta_pec.lote_abate_curral c join vorta_pec.item_recebimento_gado i using "
                                       "(id_item_recebimento_gado) join vorta_pec.especie_gado e using (id_especie_gado) "
                                       "where c.id_lote_abate = l.id_lote_abate and e.sexo = 'F')")).toInt(), 60);
    EXPECT_EQ(demo.scalar(everyDay.arg("l.id_destino_abate is null")).toInt(), 60);
    EXPECT_EQ(demo.scalar(everyDay.arg("length(vorta_pec_pkg_lote_abate_nome_pecuarista_lote(l.id_lote_abate)) = 200")).toInt(), 60);
    // Certificates written like "GTA 111111-A" take 12 characters and 2 more for each separator,
    // so this length would need 33 to 43 of them in one lot.
    EXPECT_EQ(demo.scalar(everyDay.arg("length(vorta_pec_pkg_registro_abate_gta_lote_abate(l.id_ordem_compra_gado, l.id_lote_abate)) "
                                       "between 450 and 600")).toInt(), 60);
    EXPECT_GT(demo.scalar("select count(*) from vorta_pec.acerto_devolucao").toInt(), 60);
    // Finds an order whose cattle are split over several lots on the same day.
    EXPECT_GT(demo.scalar("select count(*) from (select id_ordem_compra_gado from vorta_pec.lote_abate "
                          "group by data, id_ordem_compra_gado having count(*) > 1)").toInt(), 0);
}

TEST(DemoData, StressAddsLotsOnOneDayAfterThoseThere) {
    Demo demo(QStringLiteral("stress"));
    QSqlDatabase db = demo.db();
    const QDate day(2026, 12, 20);
    plantdb::fillStress(db, day, 500, 3);  // an empty database gets the reference rows first
    EXPECT_EQ(demo.scalar("select count(*) from vorta_fis.empresa").toInt(), 3);
    // The second call must add to the first one's lots, not replace them: 500 + 700 = 1200.
    plantdb::fillStress(db, day, 700, 4);
    EXPECT_EQ(demo.scalar("select count(*) from vorta_pec.lote_abate where data = '2026-12-20'").toInt(), 1200);
    // Lot numbers and sequences stay unique per company and day.
    const QString unique = QStringLiteral("select count(distinct o.codigo_empresa || '/' || l.%1) from vorta_pec.lote_abate l "
                                          "join vorta_pec.ordem_compra_gado o using (id_ordem_compra_gado)");
    // The company comes from the order, as the key "company/number" needs both. Numbering that
    // began again in the second call would repeat keys and give fewer than 1200.
    EXPECT_EQ(demo.scalar(unique.arg("numero_lote")).toInt(), 1200);
    EXPECT_EQ(demo.scalar(unique.arg("sequencia")).toInt(), 1200);
}
