// Sessions on a PostgreSQL server: the session table hand-over per connection, the current
// company and the accounting inconsistencies per session, several clerks at once, the module's
// own connection, and the server's faults as the module reports them.
#include "lookup/SearchStatement.h"
#include "module/CommonRoutines.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/db/SqlParameters.h"
#include "reports/antemortem/AnteMortemQuery.h"
#include "reports/antemortem/AnteMortemRun.h"
#include "reports/antemortem/ConsultasPorFirma.h"
#include "tests/postgresql/ServerTestDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using namespace plantdb::test;
using platform::db::Query;

namespace {

// Fixed so that the demo data and the days asked for are the same on each run: the day after it,
// 16/12/2026, is the one the clerks and the dropped run below report on.
const QDate kToday(2026, 12, 15);

// A failed ASSERT returns from this helper alone: the calling test is marked as failed but goes on
// with its next line. The handle is passed by value, and its copies share one connection, so the
// statement runs in the caller's own server session.
void exec(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failed
// statement the result is an invalid QVariant, whose toInt() is 0; the recorded failure still
// fails a test that expects 0.
QVariant scalar(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.value(0);
}

// The message of the database error that `work` raises; empty when it raises none.
template <typename Work>
QString databaseError(Work work) {
    // Catches the module's database error alone; another kind of exception passes through and
    // fails the test. Callers that expect an error therefore check that the text is not empty, or
    // look for words in it.
    try {
        work();
    } catch (const platform::EDatabaseError& e) {
        return e.message();
    }
    return {};
}

// The text the plant database shows for a raw message.
QString translated(QSqlDatabase db, const QString& raw) {
    QSqlQuery q(db);
    // The message is bound as a value, so the quotes that server messages carry around names need
    // no escaping.
    q.prepare(QStringLiteral("select vorta.pkg_erro_mensagem_erro(?)"));
    q.addBindValue(raw);
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return q.value(0).toString();
}

class ServerSessions : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TEST_SERVER();
        fresh_ = std::make_unique<FreshServerDatabase>();
    }
    // One new database for each test, so counts over whole tables see no rows of another test. The
    // hosts are locals of the test bodies and disconnect before the fixture lets go of the
    // database.
    std::unique_ptr<FreshServerDatabase> fresh_;
};

TEST_F(ServerSessions, EachConnectionHandsOverAndConsumesOnlyItsOwnSessionRows) {
    ServerHost other(fresh_->uri(), QStringLiteral("other clerk"), false);
    exec(other.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    ServerHost host(fresh_->uri());
    // Entered first but with n_value 2, while SERVER NAME has 1: the text expected below lists
    // SERVER NAME first, so n_value gives the order, not the insertion. The *BDE* prefix is
    // dropped, and the null value comes out as an empty one, "SERVER NAME=".
    exec(host.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 2)");
    exec(host.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*SERVER NAME', null, 1)");
    EXPECT_EQ(LerParametrosSessao().toStdString(), "SERVER NAME=\r\nLANGUAGE=3\r\n");
    // Reading the parameters also removed them, which is why the second reading at the end gives
    // an empty text although the other clerk's row still exists.
    EXPECT_EQ(scalar(host.db(), "select count(*) from vorta.vorta_session").toInt(), 0);
    // The other clerk's row is still there for the other clerk, and only for them.
    EXPECT_EQ(scalar(other.db(), "select c_value from vorta.vorta_session").toString().toStdString(), "2");
    EXPECT_EQ(LerParametrosSessao().toStdString(), "");
}

// A session that ended without consuming its rows leaves them behind until the next session
// starts; rows of sessions still running stay, whoever started last.
TEST_F(ServerSessions, RowsOfEndedSessionsAreRemovedWhenASessionStarts) {
    // Stays connected for the whole test, because the ended session can no longer be asked about
    // its own process or rows.
    ServerHost watcher(fresh_->uri(), QStringLiteral("watcher"), false);
    ServerHost other(fresh_->uri(), QStringLiteral("other clerk"), false);
    exec(other.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    int ended = 0;
    {
        ServerHost gone(fresh_->uri(), QStringLiteral("ended clerk"), false);
        // Has to be read while the session runs; the wait below and the hand-written row both need
        // the number afterwards.
        ended = scalar(gone.db(), "select pg_backend_pid()").toInt();
        exec(gone.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '9', 1)");
        // Leaves accounting rows behind as well, so that the last check of this test has something
        // to find removed.
        exec(gone.db(), "insert into vorta_fis.inconsistencia_contabil_pendente (codigo_empresa, descricao_erro) values (1, 'X')");
        exec(gone.db(), "select vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    }
    // The server ends the process a moment after the client leaves.
    const QString running = QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(ended);
    // Asks again until the process is gone, for ten seconds at most; the ASSERT after it tells a
    // finished wait from one that ran out. Going on too early would let the row '9' count as a
    // running session's and stay.
    for (QDeadlineTimer deadline(10000); scalar(watcher.db(), running).toInt() > 0 && !deadline.hasExpired();)
        QThread::yieldCurrentThread();
    ASSERT_EQ(scalar(watcher.db(), running).toInt(), 0);
    // A process number that came back for a later session, and one that no longer runs, written
    // past the clean-up (as a session that started before it came in would have left them).
    const int live = scalar(other.db(), "select pg_backend_pid()").toInt();
    // In this role the server fires no ordinary triggers for the watcher's session, so the next
    // insert reaches the table as written. It is not set back, since the watcher only reads from
    // then on.
    exec(watcher.db(), "set session_replication_role = replica");
    // A session id is the process number, "@" and a second part that tells apart sessions given
    // the same number. The row "live@0" carries the other clerk's process number without being
    // that clerk's: it has to go, while their own row '2' stays.
    exec(watcher.db(), QStringLiteral("insert into vorta.vorta_session_linha (id_sessao, name) values ('%1@0', 'reused'), "
                                      "('%2@1', 'gone')").arg(live).arg(ended));
    const QString rows = QStringLiteral("select string_agg(coalesce(c_value, name), ',' order by coalesce(c_value, name)) from vorta.vorta_session_linha");
    // The two hand-written rows have no c_value and show their name instead. All four are still
    // there: '2' of the running clerk, '9' of the ended one, and the two just written.
    EXPECT_EQ(scalar(watcher.db(), rows).toString().toStdString(), "2,9,gone,reused");
    ServerHost host(fresh_->uri());
    exec(host.db(), "insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    // The new session's '3' has joined the running clerk's '2'; '9', 'gone' and 'reused' have been
    // removed.
    EXPECT_EQ(scalar(watcher.db(), rows).toString().toStdString(), "2,3");
    for (const char* table : {"vorta_fis.inconsistencia_contabilizacao_sessao", "vorta_fis.inconsistencia_contabil_pendente_sessao"})
        EXPECT_EQ(scalar(watcher.db(), QStringLiteral("select count(*) from %1").arg(table)).toInt(), 0) << table;
}

TEST_F(ServerSessions, CurrentCompanyAndAccountingInconsistenciesBelongToTheSession) {
    ServerHost other(fresh_->uri(), QStringLiteral("other clerk"), false);
    ServerHost host(fresh_->uri());
    exec(other.db(), "select vorta.pkg_vorta_set_empresa(3)");
    // Still 1, the company a session starts with: the 3 was set on the other connection.
    EXPECT_EQ(EmpresaPadrao().toInt(), 1);
    // The company is kept as a whole number, so 2.4 reads back as 2.
    exec(host.db(), "select vorta.pkg_vorta_set_empresa(2.4)");
    EXPECT_EQ(EmpresaPadrao().toInt(), 2);
    EXPECT_EQ(scalar(other.db(), "select vorta.pkg_vorta_get_empresa()").toInt(), 3);

    exec(other.db(), "insert into vorta_fis.inconsistencia_contabil_pendente (codigo_empresa, data, chave, especie, documento, "
                     "descricao_erro) values (3, date '2026-12-14', 7, 'NF-E', '123', 'CONTA NAO INFORMADA')");
    Query grava;
    grava.setSql({"BEGIN VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"}, {},
                 {"SELECT vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()"});
    // Runs on the host's session, which has no pending rows. The other clerk's row must remain
    // pending: their own call further down still finds it and turns it into one inconsistency,
    // which the host does not see.
    grava.execSQL();
    EXPECT_EQ(scalar(host.db(), "select count(*) from vorta_fis.inconsistencia_contabilizacao").toInt(), 0);
    exec(other.db(), "select vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    EXPECT_EQ(scalar(other.db(), "select count(*) from vorta_fis.inconsistencia_contabilizacao").toInt(), 1);
    EXPECT_EQ(scalar(host.db(), "select count(*) from vorta_fis.inconsistencia_contabilizacao").toInt(), 0);
}

TEST(ServerClerks, SeveralClerksAtOnceEachSeeTheirOwnSessionAndTheSameReport) {
    SKIP_WITHOUT_TEST_SERVER();
    const QString uri = serverDemoDatabase(11, kToday);
    const QDate day = kToday.addDays(1);
    // Four clerks with fifteen rounds each make 60 runs of the report, side by side on four
    // connections.
    constexpr int kClerks = 4, kRounds = 15;
    std::atomic<int> failures{0};
    // -1 stands for no report finished yet; the first one to finish puts its row count here for
    // the others to be compared with.
    std::atomic<int> rowsSeen{-1};
    auto clerk = [&](int id) {
        // Qt keeps connections by name for the whole process, so each thread needs a name of its
        // own. A connection may be used only in the thread that opened it, hence the opening
        // inside the lambda.
        const QString name = QStringLiteral("clerk %1").arg(id);
        {
            QSqlDatabase db = plantdb::openServerConnection(name, uri);
            const QString empresa = QString::number(id + 1);
            for (int round = 0; round < kRounds; ++round) {
                QSqlQuery q(db);
                // Unlike any other clerk's or round's text, for example "2.7" for clerk 2 in round
                // 7.
                const QString mine = QStringLiteral("%1.%2").arg(id).arg(round);
                // The steps stop at the first that fails. Another clerk's row would make the
                // joined text "1.7,2.7" instead of "2.7", and without the delete the clerk's own
                // row of round 6 would turn up in round 7. The company, id + 1, is read back last,
                // so the other clerks have had time to set theirs.
                bool ok = q.exec("select vorta.pkg_vorta_set_empresa(" + empresa + ")") &&
                          q.exec("insert into vorta.vorta_session (name, c_value, n_value) values ('*BDE*CLERK', '" + mine + "', 1)") &&
                          q.exec("select string_agg(c_value, ',') from vorta.vorta_session") && q.next() &&
                          q.value(0).toString() == mine &&
                          q.exec("delete from vorta.vorta_session where name like '*BDE*%'") &&
                          q.exec("select vorta.pkg_vorta_get_empresa()") && q.next() && q.value(0).toString() == empresa;
                // The report statement itself, as every clerk runs it.
                QSqlQuery report(db);
                const platform::db::PositionalStatement statement =
                    platform::db::toPositional(antemortemPostgresSql().join(u'\n'));
                ok = ok && report.prepare(statement.text);
                // There is one entry for each place a parameter stands in the text, so a name used
                // twice is bound twice. The day goes to DATA_ABATE in any letter case, and 0 to
                // the others.
                for (int i = 0; ok && i < statement.occurrences.size(); ++i) {
                    const QString p = statement.occurrences[i].toUpper();
                    report.bindValue(i, p == u"DATA_ABATE" ? QVariant(day) : QVariant(0));
                }
                int rows = 0;
                ok = ok && report.exec();
                while (ok && report.next()) ++rows;
                int expected = -1;
                // The first report replaces -1 with its count and passes. For a later one the
                // exchange fails and loads the stored count into expected, so with 40 stored, 40
                // rows pass and 39 fail the round.
                if (ok && !rowsSeen.compare_exchange_strong(expected, rows) && expected != rows) ok = false;
                if (!ok) ++failures;
            }
            db.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of the connection alive when it is removed; the
        // inner block has ended them by now.
        QSqlDatabase::removeDatabase(name);
    };
    std::vector<std::thread> clerks;
    for (int id = 0; id < kClerks; ++id) clerks.emplace_back(clerk, id);
    // The threads use this function's locals by reference, so they must end before the counters
    // are read and the locals go.
    for (std::thread& t : clerks) t.join();
    EXPECT_EQ(failures.load(), 0);
    // Clerks that all agreed on an empty report would have no failures either; this rules that
    // out.
    EXPECT_GT(rowsSeen.load(), 0);
}

TEST(ServerOwnConnection, TheModulesOwnConnectionPreparesItsSession) {
    SKIP_WITHOUT_TEST_SERVER();
    // The role's password is kept when the database is made.
    qputenv("PLANT_DB_ROLE_PASSWORD", "ROLE-PASSWORD-OF-THIS-TEST");
    FreshServerDatabase withRole;
    qputenv("PLANT_DB_DRIVER", "POSTGRESQL");
    qputenv("PLANT_DB_SERVER", withRole.uri().toUtf8());
    {
        TDataModule_Library dm;
        EXPECT_EQ(EmpresaPadrao().toInt(), 1);
        EXPECT_TRUE(dm.Database1->connected());
        // Connected but not attached: the module opened this connection from the settings, with no
        // host handle.
        EXPECT_FALSE(dm.Database1->attached());
        dm.SetEmpresa(2);
        EXPECT_EQ(EmpresaPadrao().toInt(), 2);
        EXPECT_TRUE(DataHoraServidor().isValid());
    }
    // The database keeps the password it was made with, so the role now refuses this one. The
    // first data module is gone by then, and the new one has to connect and enable the role again.
    qputenv("PLANT_DB_ROLE_PASSWORD", "WRONG");
    {
        TDataModule_Library dm;
        EXPECT_NE(databaseError([] { EmpresaPadrao(); }).indexOf("ORA-01979"), -1);
    }
    // The environment belongs to the whole process, and later tests in it would otherwise connect
    // with these settings.
    for (const char* name : {"PLANT_DB_ROLE_PASSWORD", "PLANT_DB_DRIVER", "PLANT_DB_SERVER"}) qunsetenv(name);
}

// The account of the module's own connection is the URI's; a URI that names none takes the
// settings' account (PLANT_DB_USER), and the settings' password is never shown.
TEST(ServerOwnConnection, AUriWithoutAnAccountTakesTheSettingsAccount) {
    SKIP_WITHOUT_TEST_SERVER();
    qputenv("PLANT_DB_ROLE_PASSWORD", "ROLE-PASSWORD-OF-THIS-TEST");
    FreshServerDatabase fresh;
    const QString withAccount = fresh.uri();
    QString withoutAccount = withAccount;
    withoutAccount.replace("postgresql://postgres@", "postgresql://");
    // Had the replacement found nothing, the cases without an account would quietly repeat the one
    // with it.
    ASSERT_NE(withoutAccount, withAccount);
    struct Case {
        QString server;
        const char* settingsUser;
        const char* connectedAs;  // nullptr: refused
    };
    // In turn: the settings fill in a missing account; the URI's account wins over the settings'
    // "nobody"; and "nobody" is refused once the URI names no account, which shows that the
    // settings' one was really used.
    const Case cases[] = {
        {withoutAccount, "postgres", "postgres"},
        {withAccount, "nobody", "postgres"},
        {withoutAccount, "nobody", nullptr},
    };
    qputenv("PLANT_DB_DRIVER", "POSTGRESQL");
    qputenv("PLANT_DB_PASSWORD", "SECRET-OF-THIS-TEST");
    for (const Case& c : cases) {
        const std::string what = c.server.toStdString() + " as " + c.settingsUser;
        qputenv("PLANT_DB_SERVER", c.server.toUtf8());
        qputenv("PLANT_DB_USER", c.settingsUser);
        // Made anew for each case, after the variables are set, so that no connection of the case
        // before is reused. The query is declared after it and is therefore destroyed first.
        TDataModule_Library dm;
        Query q;
        q.setSql({"select user from dual"}, {}, {"select current_user"});
        const QString error = databaseError([&] { q.open(); });
        if (c.connectedAs) {
            ASSERT_TRUE(error.isEmpty()) << what << ": " << error.toStdString();
            EXPECT_EQ(q.value(0).toString().toStdString(), c.connectedAs) << what;
            continue;
        }
        // The message shows the address with the account filled in, although the configured URI
        // had none.
        EXPECT_TRUE(error.contains("Cannot connect to the database server postgresql://nobody@/")) << error.toStdString();
        EXPECT_TRUE(error.contains("role \"nobody\" does not exist")) << error.toStdString();
        EXPECT_FALSE(error.contains("SECRET-OF-THIS-TEST")) << error.toStdString();
    }
    for (const char* name : {"PLANT_DB_ROLE_PASSWORD", "PLANT_DB_PASSWORD", "PLANT_DB_USER", "PLANT_DB_DRIVER", "PLANT_DB_SERVER"})
        qunsetenv(name);
}

TEST(ServerFaults, AServerThatIsDownOrRefusesTheLoginIsNamedNeverThePassword) {
    SKIP_WITHOUT_TEST_SERVER();
    // The same server with an account it does not know: it can be reached and refuses the login,
    // while the first case below finds no server at all.
    const QString refusing = serverDatabase("plant").replace("postgresql://postgres@", "postgresql://nobody@");
    struct Case {
        QString server;
        const char* reason;
    };
    const Case cases[] = {
        {"postgresql://clerk@/plant?host=/nonexistent/folder", "No such file or directory"},
        {refusing, "role \"nobody\" does not exist"},
    };
    qputenv("PLANT_DB_DRIVER", "POSTGRESQL");
    qputenv("PLANT_DB_PASSWORD", "SECRET-OF-THIS-TEST");
    for (const Case& c : cases) {
        qputenv("PLANT_DB_SERVER", c.server.toUtf8());
        TDataModule_Library dm;
        // The data module is built outside the capture without an error: the connection is made at
        // the first use of the database, and that call is the one that raises.
        const QString message = databaseError([] { EmpresaPadrao(); });
        EXPECT_TRUE(message.contains("Cannot connect to the database server " + c.server)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_FALSE(message.contains("SECRET-OF-THIS-TEST")) << message.toStdString();
        EXPECT_FALSE(dm.Database1->connected());
    }
    for (const char* name : {"PLANT_DB_PASSWORD", "PLANT_DB_DRIVER", "PLANT_DB_SERVER"}) qunsetenv(name);
}

TEST_F(ServerSessions, ADroppedConnectionAndAStatementTimeoutReachTheClerkInTheirWords) {
    ServerHost watcher(fresh_->uri(), QStringLiteral("watcher"), false);
    {
        ServerHost host(fresh_->uri());
        const int pid = scalar(host.db(), "select pg_backend_pid()").toInt();
        // Waits up to 5000 ms for the process to end, so that the host's next call meets a
        // connection already lost.
        exec(watcher.db(), QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
        const QString lost = databaseError([] { EmpresaPadrao(); });
        ASSERT_FALSE(lost.isEmpty());
        // Asked through the watcher, since the host's own connection can no longer run a
        // statement.
        EXPECT_TRUE(translated(watcher.db(), lost).startsWith("A conexão com o banco de dados foi perdida."))
            << lost.toStdString();
    }
    // The encoded part reads "-c statement_timeout=50", in milliseconds, so the two-second sleep
    // below is cut off after a twentieth of a second. It is joined with "&" because the URI
    // already has a parameter.
    ServerHost impatient(fresh_->uri() + "&options=-c%20statement_timeout%3D50");
    Query slow;
    slow.setSql({"select pg_sleep(2) from dual"}, {}, {"select pg_sleep(2)"});
    const QString timeout = databaseError([&] { slow.open(); });
    EXPECT_TRUE(timeout.contains("statement timeout")) << timeout.toStdString();
    EXPECT_TRUE(translated(watcher.db(), timeout).startsWith("O banco de dados demorou demais para responder."));
}

TEST(ServerLookup, HostileLookupWordsNeverChangeTheStatement) {
    SKIP_WITHOUT_TEST_SERVER();
    ServerHost host(serverDemoDatabase(11, kToday));
    const QString select = "SELECT Codigo_Empresa \"Código\",Razao_Social \"Razão Social\" from Vorta_Fis.Empresa";
    struct Case {
        QString column, word;
        lookup::Comparison comparison;
        lookup::LetterCase letterCase;
        // The number of rows expected of the three companies; -1 when the statement has to fail.
        int rows;
    };
    // Words with quotes, comments or further statements are compared as text and match no company,
    // hence 0 rows. The % and _ in a word keep their meaning as wildcards: "%_%" finds all three.
    const Case cases[] = {
        {"Razão Social", "frigor", lookup::Comparison::Starting, lookup::LetterCase::Upper, 3},
        // The accented letter changes case as the column's do.
        {"Razão Social", "frigorífico", lookup::Comparison::Starting, lookup::LetterCase::Upper, 3},
        {"Razão Social", "FILIAL", lookup::Comparison::Containing, lookup::LetterCase::Identical, 2},
        {"Código", "2", lookup::Comparison::Equal, lookup::LetterCase::Identical, 1},
        {"Código", "1", lookup::Comparison::Starting, lookup::LetterCase::Upper, 1},
        {"Razão Social", "x' OR '1'='1", lookup::Comparison::Containing, lookup::LetterCase::Identical, 0},
        {"Razão Social", "'; DROP TABLE vorta_fis.empresa; --", lookup::Comparison::Equal, lookup::LetterCase::Upper, 0},
        {"Razão Social", "\\'; select 1; --", lookup::Comparison::Ending, lookup::LetterCase::Lower, 0},
        {"Razão Social", "%_%", lookup::Comparison::Containing, lookup::LetterCase::Identical, 3},
        {"Razão Social\" from vorta.vorta_session --", "x", lookup::Comparison::Equal, lookup::LetterCase::Identical, -1},
    };
    for (const Case& c : cases) {
        Query q;
        q.setSql(lookup::wrappedStatement(select), {}, lookup::wrappedServerStatement(select));
        // The filter goes into the server's text, the one that runs here, and has to be in place
        // before the query opens.
        lookup::replaceFilter(q.postgresSql(), lookup::filterLine(c.column, c.word, c.letterCase, c.comparison).postgres);
        const QString error = databaseError([&] { q.open(); });
        const std::string what = (c.column + " " + c.word).toStdString();
        if (c.rows < 0) {
            // A column name that is not the lookup's is an unknown column, not a new statement.
            EXPECT_TRUE(error.contains("does not exist")) << what << ": " << error.toStdString();
            continue;
        }
        ASSERT_TRUE(error.isEmpty()) << what << ": " << error.toStdString();
        EXPECT_EQ(q.recordCount(), c.rows) << what;
    }
    // The table still exists with its three companies after the word that spells out a DROP TABLE.
    EXPECT_EQ(scalar(host.db(), "select count(*) from vorta_fis.empresa").toInt(), 3);
}

TEST(ServerRun, AConnectionDroppedWhileTheReportRunsEndsTheRunWithTheErrorAndWritesNothing) {
    SKIP_WITHOUT_TEST_SERVER();
    ServerHost watcher(serverDemoDatabase(11, kToday), QStringLiteral("watcher"), false);
    ServerHost host(serverDemoDatabase(11, kToday));
    const int pid = scalar(host.db(), "select pg_backend_pid()").toInt();
    QTemporaryDir temp;
    // Points the run's temporary files to a folder of this test's own, so that whatever the run
    // left behind would show in the listing at the end.
    qputenv("TMPDIR", temp.path().toUtf8());
    Query relatorio, verso;
    PrepararConsultasAnteMortem(relatorio, verso);
    ConsultasPorFirma lotes(relatorio);
    AnteMortemAvisos avisos;
    // A lost connection must come out as an error, not as a warning to the clerk, so a call here
    // fails the test.
    avisos.aviso = [](const QString& text) { FAIL() << "warning: " << text.toStdString(); };
    avisos.erroComponente = [](const QString&) {};
    // The server ends the clerk's session as the run starts to read the lots.
    bool dropped = false;
    avisos.etapa = [&](const QString&) {
        // exchange returns the old value: false at the first stage, which ends the session, and
        // true at later ones, which do nothing. The watcher sends the command, as it needs a
        // connection that outlives the host's.
        if (!std::exchange(dropped, true))
            exec(watcher.db(), QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid));
    };
    const QString error = databaseError([&] {
        GerarAnteMortem(lotes, verso, {QStringLiteral("16/12/2026"), 0, 0, false}, avisos);
    });
    qunsetenv("TMPDIR");
    EXPECT_FALSE(error.isEmpty());
    // Not even a partly written document may remain.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
