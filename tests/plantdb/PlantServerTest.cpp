// The plant's server side on a host connection: schemas, the session functions and the
// accounting package.
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include "platform/app/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using namespace plantdb::test;
using platform::EDatabaseError;

namespace {

// A new plant database (schema only), adopted as the host does.
class PlantServer : public ::testing::Test {
protected:
    // Each test gets a database of its own, so it may change settings or drop tables freely. The
    // location exists only once the database is made, and the host connection is opened on it
    // last. value() and run() take no connection: they reach this database through the "Data_Base"
    // component that the host object sets up.
    void SetUp() override {
        database_ = std::make_unique<TestPlantDatabase>();
        file_ = database_->location();
        host_ = std::make_unique<HostDatabase>(file_);
    }
    // The connection goes first, so that the file or server database is removed when the host no
    // longer uses it.
    void TearDown() override {
        host_.reset();
        database_.reset();
    }

    // The error text of a statement that must fail.
    static std::string errorOf(const QString& sql, const QVariantMap& params = {}) {
        // Only database errors are turned into text; another kind of exception passes through and
        // fails the test.
        try {
            value(sql, params);
        } catch (const EDatabaseError& e) {
            return primaryMessage(e.message());
        }
        // Success also gives a text, so a statement that wrongly works shows up as a readable
        // mismatch in the caller's comparison.
        return "(no error)";
    }

    // Declared before host_, so that destruction without TearDown would also close the connection
    // first.
    std::unique_ptr<TestPlantDatabase> database_;
    QString file_;
    std::unique_ptr<HostDatabase> host_;
};

TEST_F(PlantServer, SchemasLiveInFilesBesideTheMainFileAndDualHasOneRow) {
    for (const QString& f : plantdb::databaseFiles(file_)) EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    // LIKE ignores case for ASCII letters in SQLite, so schemas attached in capitals are counted
    // too.
    EXPECT_EQ(value("select count(*) from pragma_database_list where name like 'vorta%'").toInt(), 4);
    // One row matters: a "select f() from dual" gives a row for each row of dual, so a second
    // would call the function twice and an empty table would not call it at all.
    EXPECT_EQ(value("select count(*) from dual").toInt(), 1);
    EXPECT_EQ(value("select count(*) from vorta.config_vorta").toInt(), 1);
    EXPECT_EQ(value("select distinct 1 from vorta.config_vorta").toInt(), 1);
    // Preparing the shared handle again attaches nothing twice and keeps the session.
    run("select vorta_pkg_vorta_set_empresa(:e)", {{"e", 3.0}});
    // A copy of a QSqlDatabase refers to the same connection, so this prepares the host's own
    // session a second time. Company 3 was set beforehand because a new session starts with 1, and
    // a reset would show.
    QSqlDatabase db = host_->db();
    plantdb::prepareConnection(db);
    EXPECT_EQ(value("select count(*) from pragma_database_list where name like 'vorta%'").toInt(), 4);
    EXPECT_EQ(value("select vorta_pkg_vorta_get_empresa() from dual").toInt(), 3);
    EXPECT_EQ(value("select count(*) from dual").toInt(), 1);
}

TEST_F(PlantServer, InMemoryDatabaseGetsInMemorySchemas) {
    // Needs a connection name of its own, since the fixture already holds one. The statements
    // below go through QSqlQuery on this handle, so there is no doubt which of the two databases
    // answers.
    HostDatabase memory(QStringLiteral(":memory:"), QStringLiteral("memory"));
    QSqlDatabase db = memory.db();
    plantdb::createSchema(db);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("select file from pragma_database_list where name = 'VORTA_PEC'") && q.next());
    EXPECT_EQ(q.value(0).toString().toStdString(), "");
    // Works only if the schema is attached and its table was made; no rows, because createSchema
    // adds no lots.
    ASSERT_TRUE(q.exec("select count(*) from VORTA_PEC.LOTE_ABATE") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(PlantServer, PreparingSomethingElseFails) {
    // Registered but not opened, so there is no session to prepare.
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
    EXPECT_THROW(plantdb::prepareConnection(closed), std::runtime_error);
    // The handle must let go of the connection before removeDatabase, which otherwise warns that
    // it is still in use.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
}

TEST_F(PlantServer, CurrentCompanyBelongsToItsConnection) {
    EXPECT_EQ(value("select vorta_pkg_vorta_get_empresa() EMPRESA from dual").toInt(), 1);
    // The value differs from the starting 1, so the second connection below can show that it did
    // not inherit it.
    run("SELECT vorta_pkg_vorta_set_empresa(:empresa)", {{"empresa", 2.0}});
    EXPECT_EQ(value("select vorta_pkg_vorta_get_empresa() from dual").toInt(), 2);
    {
        // A second session on the same database still reads 1 while the host's stands at 2, so the
        // company is not stored in the shared tables.
        plantdb::PlantConnection other(file_);
        QSqlQuery q(other.db());
        ASSERT_TRUE(q.exec(spelledFor(other.db(), "select vorta_pkg_vorta_get_empresa()")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    // A server reads a text as the function's number before the function runs.
    const struct {
        QVariant bad;
        const char* embedded;
        const char* server;
    } refused[] = {{QVariant("abc"), "ORA-06502", "invalid input syntax for type double precision"},
                   {QVariant(), "ORA-06502", "ORA-06502"}};
    // rfind with position 0 gives 0 only when the message starts with the expected text, so
    // whatever follows the code or phrase does not matter.
    for (const auto& c : refused)
        EXPECT_EQ(errorOf("select vorta_pkg_vorta_set_empresa(:e)", {{"e", c.bad}}).rfind(host_->onServer() ? c.server : c.embedded, 0), 0u)
            << c.bad.toString().toStdString();
    // A refused value leaves the earlier company in force.
    EXPECT_EQ(value("select vorta_pkg_vorta_get_empresa() from dual").toInt(), 2);
}

TEST_F(PlantServer, DateTextFollowsTheSessionDateFormat) {
    // Day 5 and month 12 differ, so a swap of the two would be seen.
    const QVariantMap day{{"d", QDate(2026, 12, 5)}};
    // The plant database is set up Brazilian; a session that asks for its settings gets them anyway.
    EXPECT_EQ(value("select vorta_to_char(:d)", day).toString().toStdString(), "05/12/2026");
    const struct {
        const char* databaseFormat;
        const char* text;
    } cases[] = {{"YYYY-MM-DD", "2026-12-05"}, {"DD-MON-RR", "05-DEC-26"}, {"DD.MM.YYYY HH24:MI:SS", "05.12.2026 00:00:00"}};
    // Changing the stored row is enough: the next call follows it on the same connection. For 5
    // December 2026, DD-MON-RR gives an English month and a two-digit year, and a format with a
    // time shows midnight for a plain date.
    for (const auto& c : cases) {
        run("update vorta.nls_parametros set valor = :f where parametro = 'NLS_DATE_FORMAT'", {{"f", c.databaseFormat}});
        EXPECT_EQ(value("select vorta_to_char(:d)", day).toString().toStdString(), c.text) << c.databaseFormat;
    }
    // Still under the last format of the loop, DD.MM.YYYY HH24:MI:SS, so the time of the text
    // comes through.
    EXPECT_EQ(value("select vorta_to_char('2026-12-05 13:45:10')").toString().toStdString(), "05.12.2026 13:45:10");
    // The stored row still holds the loop's last format, yet the session now answers 05/12/2026:
    // its own settings take precedence over the stored ones.
    run("SELECT vorta_set_nls_parameters()");
    EXPECT_EQ(value("select vorta_to_char(:d)", day).toString().toStdString(), "05/12/2026");
    EXPECT_TRUE(value("select vorta_to_char(null)").isNull());
    // A server reads the text as a date itself (month first, as its date style says).
    EXPECT_EQ(errorOf("select vorta_to_char('15/12/2026')").rfind(host_->onServer() ? "date/time field value out of range" : "ORA-01861", 0), 0u);
}

TEST_F(PlantServer, ServerClockIsTheLocalClockMovedByTheStoredOffset) {
    // Covers no shift, a clock ahead, and one behind by 10860 seconds, which is not a whole number
    // of hours and so catches rounding to hours.
    for (const int offset : {0, 3 * 3600, -3 * 3600 - 60}) {
        run("update vorta.relogio_servidor set deslocamento_segundos = :s", {{"s", offset}});
        const QDateTime local = QDateTime::currentDateTime();
        const QDateTime server = platform::db::toDateTime(value("SELECT vorta_sysdate() \"Data\" FROM DUAL"));
        // secsTo gives 0 for an invalid time, which would pass unnoticed for offset 0.
        ASSERT_TRUE(server.isValid());
        // The local time is read before the query, so a few seconds are allowed for the query
        // itself and for fractions cut off.
        EXPECT_LE(std::abs(local.secsTo(server) - offset), 5) << offset;
    }
}

TEST_F(PlantServer, ErrorMessagesTranslateByTheRulesTable) {
    // Each database also knows its own engine's texts.
    const bool server = host_->onServer();
    // Several raw errors share one text, a cancelled operation is shown as an empty one, and a
    // text that no rule matches comes back unchanged.
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"ORA-00001: unique constraint (VORTA_PEC.PK_LOTE) violated", "Registro já cadastrado: já existe um registro com estes dados."},
        {server ? "ERROR:  duplicate key value violates unique constraint \"lote_abate_pkey\"" : "UNIQUE constraint failed: LOTE_ABATE.ID_LOTE_ABATE",
         "Registro já cadastrado: já existe um registro com estes dados."},
        {"ORA-02292: integrity constraint violated - child record found", "Este registro não pode ser excluído porque possui registros dependentes."},
        {"ORA-01400: cannot insert NULL into (\"X\")", "Campo obrigatório não informado."},
        {"ORA-12541: TNS:no listener", "A conexão com o banco de dados foi perdida.\nFeche o sistema e entre novamente."},
        {"ORA-03113: end-of-file on communication channel", "A conexão com o banco de dados foi perdida.\nFeche o sistema e entre novamente."},
        {"ORA-01013: user requested cancel of current operation", ""},
        {"Field 'X' not found", "Field 'X' not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value("select vorta_pkg_erro_mensagem_erro(:1) mensagem from dual", {{"1", QString::fromUtf8(c.raw)}})
                      .toString().toStdString(), c.shown) << c.raw;
    EXPECT_TRUE(value("select vorta_pkg_erro_mensagem_erro(null)").isNull());
    // The rules are data: a new row changes the translation.
    run("insert into vorta.erro_mensagem (ordem, padrao, mensagem) values (5, 'Field', 'Campo inexistente.')");
    // The same text came back unchanged in the table above; now the new rule's pattern 'Field'
    // matches it. The doubled quotes are one quote each in SQL.
    EXPECT_EQ(value("select vorta_pkg_erro_mensagem_erro('Field ''X'' not found')").toString().toStdString(), "Campo inexistente.");
    // A failing lookup is an error, never the raw text passed off as a translation.
    run("drop table vorta.erro_mensagem");
    const char* missingTable = host_->onServer() ? "relation \"vorta.erro_mensagem\" does not exist" : "no such table";
    EXPECT_NE(errorOf("select vorta_pkg_erro_mensagem_erro('ORA-00001')").find(missingTable), std::string::npos);
}

TEST_F(PlantServer, AccountingInconsistenciesAreRecordedOnceAndTheStateResets) {
    run("insert into vorta_fis.inconsistencia_contabil_pendente values "
        "(1, '2026-12-14', 10, 'NF-E', '000123', 'Conta contábil não encontrada'), "
        "(2, '2026-12-13', 11, 'CT-E', '000456', 'Centro de custo inativo')");
    const QString count = QStringLiteral("select count(*) from vorta_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(value(count).toInt(), 0);
    // Called twice on purpose: both pending rows are recorded by the first call, and the second
    // finds them recorded, so the count stays at 2 and not 4.
    run("SELECT vorta_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    run("SELECT vorta_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    EXPECT_EQ(value(count).toInt(), 2);
    EXPECT_EQ(value("select descricao_erro from vorta_fis.inconsistencia_contabilizacao where chave = 11").toString().toStdString(),
              "Centro de custo inativo");
    // Empties the pending rows only; the recorded ones stay until the delete below.
    run("SELECT vorta_fis_pkg_inconsistencia_contabil_zera_inconsistencia()");
    EXPECT_EQ(value("select count(*) from vorta_fis.inconsistencia_contabil_pendente").toInt(), 0);
    run("delete from vorta_fis.inconsistencia_contabilizacao");
    // With both tables empty, a call that still remembered the old rows would bring them back
    // here.
    run("SELECT vorta_fis_pkg_inconsistencia_contabil_grava_inconsistencia()");
    EXPECT_EQ(value(count).toInt(), 0);
}

// The role password is written at creation from the environment.
class RolePassword : public ::testing::TestWithParam<const char*> {
protected:
    // The password is in the environment only while the database is made, then the earlier value
    // returns. The host connects after that, so the role checks depend on what was stored and not
    // on the variable.
    void SetUp() override {
        const QByteArray previous = qgetenv("PLANT_DB_ROLE_PASSWORD");
        qputenv("PLANT_DB_ROLE_PASSWORD", GetParam());
        database_ = std::make_unique<TestPlantDatabase>();
        qputenv("PLANT_DB_ROLE_PASSWORD", previous);
        host_ = std::make_unique<HostDatabase>(database_->location());
    }
    void TearDown() override {
        host_.reset();
        database_.reset();
    }
    // Gives "ok" or the error text, so that accepted and refused attempts can be compared in the
    // same way. Both arguments are variants to let a null through.
    static std::string setRole(const QVariant& role, const QVariant& password) {
        try {
            value("SELECT vorta_set_role(:role, :senha)", {{"role", role}, {"senha", password}});
        } catch (const EDatabaseError& e) {
            return primaryMessage(e.message());
        }
        return "ok";
    }
    std::unique_ptr<TestPlantDatabase> database_;
    std::unique_ptr<HostDatabase> host_;
};

TEST_P(RolePassword, OnlyTheStoredPasswordEnablesTheRole) {
    const std::string password = GetParam();
    const std::string refused = "ORA-01979: missing or invalid password for role 'VORTA_USER'";
    // With no password set there is nothing that could enable the role, so only the refusals below
    // apply.
    if (!password.empty()) {
        EXPECT_EQ(setRole("VORTA_USER", QString::fromStdString(password)), "ok");
        // Kept as a key derived slowly with a salt of its own, never as the password itself
        // (Argon2id on the embedded database, bcrypt made by the server on a server).
        const QString stored = value("select hash from vorta.role_senha where role = 'VORTA_USER'").toString();
        EXPECT_TRUE(stored.startsWith(host_->onServer() ? "$2a$10$" : "$argon2id$")) << stored.toStdString();
        EXPECT_EQ(stored.indexOf(QString::fromStdString(password)), -1);
        // SetUp has put the old value back, so the variable is set again for the second database.
        qputenv("PLANT_DB_ROLE_PASSWORD", GetParam());
        TestPlantDatabase otherDatabase;
        qunsetenv("PLANT_DB_ROLE_PASSWORD");
        // A plain connection will do: the hash is only read, and "Data_Base" stays with the first
        // database.
        plantdb::PlantConnection other(otherDatabase.location());
        QSqlQuery q(other.db());
        ASSERT_TRUE(q.exec("select hash from vorta.role_senha") && q.next());
        EXPECT_NE(q.value(0).toString(), stored) << "the same password gave the same key: no salt";
    }
    // One character too many; for the run without a password this tries just "x".
    EXPECT_EQ(setRole("VORTA_USER", QString::fromStdString(password + "x")).rfind(refused, 0), 0u);
    // In the run without a password this equals the configured value and is still refused: not set
    // does not mean open to an empty password.
    EXPECT_EQ(setRole("VORTA_USER", "").rfind(refused, 0), 0u);
    EXPECT_EQ(setRole("VORTA_USER", QVariant()).rfind(refused, 0), 0u);
    // Even the right password does not help with a role that is not stored, and the error names
    // the role instead of the password.
    EXPECT_EQ(setRole("DBA", QString::fromStdString(password)).rfind("ORA-01919: role 'DBA' does not exist", 0), 0u);
}

// Runs the test twice, once with a password set at creation and once with an empty one.
INSTANTIATE_TEST_SUITE_P(SetOrNot, RolePassword, ::testing::Values("S3EC2GL7E6EQRAE3EW", ""));

}  // namespace
