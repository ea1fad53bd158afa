// The plantdb command line: exit codes and messages, and the database it creates.
#include "tests/plantdb/HostDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int exitCode;
    std::string out, err;
};

ToolRun plantdbTool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PLANTDB_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

}  // namespace

TEST(PlantDbTool, RefusesBadInputWithAMessage) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plant.db");
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{}, 2, "missing command"},
        {{"drop", file}, 2, "unknown command \"drop\""},
        {{"create"}, 2, "expected one FILE"},
        {{"create", file, "--seed", "x"}, 2, "--seed must be a whole number"},
        {{"create", file, "--today", "15/12/2026"}, 2, "--today must be a date yyyy-mm-dd"},
        {{"stress", file, "--date", "2026-12-20"}, 2, "stress needs --date and --lots"},
        {{"stress", file, "--date", "2026-12-20", "--lots", "50001"}, 2, "--lots must be a whole number from 1 to 50000"},
        {{"stress", file, "--date", "2026-02-30", "--lots", "5"}, 2, "--date must be a date"},
        {{"stress", file, "--date", "2026-12-20", "--lots", "5"}, 2, "does not exist"},
    };
    for (const auto& c : cases) {
        const ToolRun r = plantdbTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(QFile::exists(file));
    const ToolRun help = plantdbTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("plantdb stress FILE --date yyyy-mm-dd --lots N"), std::string::npos);
}

TEST(PlantDbTool, CreatesOnceThenAddsStressLots) {
    QTemporaryDir dir;
    const QString file = dir.filePath("plant.db");
    EXPECT_EQ(plantdbTool({"create", file, "--seed", "5", "--today", "2026-12-15"}).exitCode, 0);
    const ToolRun again = plantdbTool({"create", file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("already exists"), std::string::npos);
    const ToolRun stress = plantdbTool({"stress", file, "--date", "2027-02-01", "--lots", "250"});
    EXPECT_EQ(stress.exitCode, 0) << stress.err;
    plantdb::PlantConnection connection(file);
    QSqlQuery q(connection.db());
    ASSERT_TRUE(q.exec("select count(*), sum(data = '2027-02-01') from vorta_pec.lote_abate") && q.next());
    EXPECT_GT(q.value(0).toInt(), 60 * 20 + 250);
    EXPECT_EQ(q.value(1).toInt(), 250);
}
