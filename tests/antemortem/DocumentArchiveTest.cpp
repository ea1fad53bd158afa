// The archive of the documents sent to the inspection, from end to end: headless reports record
// their documents in the plant database, and plant-host archive list|get|verify reads them back,
// on a seeded demo plant database of each test's own.
#include "plantdb/DemoData.h"
#include "plantdb/PlantDatabase.h"
#include "tests/antemortem/TestCertificates.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRectF>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// The demo database is built as of this day, and the reports ask for the day after it. That day is
// also written as '2026-12-16' in the SQL below, and 17/12/2026 serves as a day without documents,
// so these dates have to move together.
const QDate kToday(2026, 12, 15);
// The command line takes and the listing prints dates as dd/MM/yyyy, while the database holds them
// as yyyy-MM-dd.
const QString kTomorrow = QStringLiteral("16/12/2026");

// What a finished plant-host process left behind. Standard output is trimmed and standard error is
// not, so a comparison of errors with "" fails even on a lone line break.
struct HostRun {
    int exitCode;
    QString output;
    QString errors;
};

// One listed document: id, slaughter date, company, made at, made by, pages, SHA-256, signed.
struct Listed {
    QStringList fields;
    // value() gives an empty string when the line had no fields, where an index would stop the
    // test binary.
    QString id() const { return fields.value(0); }
};

// The words a message starts with in one of the clerk's languages.
struct InLanguage {
    int language;
    // UTF-8 text, in some tables with the places %1 to %3, which the test fills before it searches
    // for the message.
    const char* words;
};

// Lower-case hexadecimal, the form the archive lists and stores, so the results compare as plain
// bytes.
QByteArray sha256(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Reads a whole file. The check on opening does not end the test, because GoogleTest's ASSERT
// macros need a function returning void; a file that cannot be opened fails the test and reads as
// empty.
QByteArray contents(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// Runs plant-host as a separate process and judges it by its exit code, its two output streams,
// the files it writes and the records it leaves. The helpers build on each other: report() and
// list() go through host(), which is start() followed by finish().
class DocumentArchive : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that does not exist.
        ASSERT_TRUE(temp_.isValid());
        // The runs read an empty settings file of the test's own, none of the machine's.
        QFile none(temp_.filePath("no-settings.ini"));
        ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    }

    // Starts from the machine's environment, so the host still finds what it needs to run, then
    // points temporary files, data and settings into the test's folder. PLANT_ARCHIVE is removed
    // because a value set on the machine could turn off the archiving these tests count on.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temp_.path());
        env.insert("XDG_DATA_HOME", temp_.filePath("data"));
        env.remove("PLANT_ARCHIVE");
        env.insert("PLANT_SETTINGS", temp_.filePath("no-settings.ini"));
        return env;
    }
    // Returns without waiting, which lets a test have several hosts running at once. The QProcess
    // has to outlive the run, since destroying it kills the process.
    void start(QProcess& host, const QStringList& arguments, const QProcessEnvironment& env) const {
        host.setProcessEnvironment(env);
        host.start(BIN_DIR "/plant-host", arguments);
    }
    // Waits up to two minutes for the process to end and only then reads both streams, so the
    // texts are complete. A run that takes longer fails the test.
    static HostRun finish(QProcess& host) {
        EXPECT_TRUE(host.waitForFinished(120000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(host.readAllStandardError())};
    }
    HostRun host(const QStringList& arguments, const QProcessEnvironment& env) const {
        QProcess p;
        start(p, arguments, env);
        return finish(p);
    }
    HostRun host(const QStringList& arguments) const { return host(arguments, environment()); }
    // A headless report of the demo day in the clerk's language, written to `out`.
    QStringList reportArguments(const QString& out, int language = 1) const {
        // The list holds no company and no archive option, so a report made from it shows the
        // defaults. Callers may append further options, as the killed runs do with --progress.
        return {"report", "--db", db_.location(), "--date", kTomorrow, "--language", QString::number(language), "--out", out};
    }
    HostRun report(const QString& out, int language = 1) const { return host(reportArguments(out, language)); }

    // Gives one entry per printed line, in the host's order; the tests rely on the newest record
    // coming last. An empty archive prints nothing, which becomes an empty list and still has to
    // exit with 0.
    QList<Listed> list(const QStringList& filters = {}) const {
        const HostRun r = host(QStringList{"archive", "list", "--db", db_.location()} + filters);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        QList<Listed> rows;
        for (const QString& line : r.output.split(u'\n', Qt::SkipEmptyParts)) rows << Listed{line.split(u'\t')};
        return rows;
    }

    // Runs statements on the plant database as its owner; fails the test on an error.
    void onPlant(const QStringList& statements) const {
        // The connection lasts only for this call, so it is closed again before the test starts
        // its next host.
        plantdb::PlantConnection plant(db_.location());
        QSqlQuery q(plant.db());
        for (const QString& sql : statements) EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // One more head in a pen of the day's first lot: what the day's document says changes.
    void changeALot() const {
        // The inner query picks the lot with the lowest id of that day. The outer condition names
        // just the lot, so each of its pen rows gains one head. The quantity grows with every
        // call, so each call makes the day differ from the one archived before.
        onPlant({"UPDATE VORTA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = QUANTIDADE + 1 WHERE ID_LOTE_ABATE = "
                 "(SELECT MIN(ID_LOTE_ABATE) FROM VORTA_PEC.LOTE_ABATE WHERE DATA = '2026-12-16')"});
    }
    // Changes a record's bytes behind the archive's back (the triggers put aside for it).
    void tamperWithRecord(int id) const {
        // A zero byte is appended and the recorded digest is left alone, so the two no longer
        // agree. The server and the file database write binary literals differently, hence the two
        // statements.
        if (db_.onServer())
            return behindTheTriggers(
                QString("UPDATE vorta_pec.documento_ante_mortem SET documento = documento || '\\x00'::bytea WHERE id_documento = %1").arg(id));
        behindTheTriggers(QString("UPDATE VORTA_PEC.DOCUMENTO_ANTE_MORTEM SET DOCUMENTO = DOCUMENTO || X'00' WHERE ID_DOCUMENTO = %1").arg(id));
    }
    // Puts other bytes, and their digest, in a record.
    void replaceRecord(int id, const QByteArray& bytes) const {
        // The arguments go in three steps. The first replaces %1 with the database's binary
        // literal, which itself holds a new %1; the second fills that one with the hexadecimal
        // bytes and %2 with their digest; the third fills %3 with the id. As the digest is renewed
        // too, the record passes the digest check and verification gets as far as the signature.
        behindTheTriggers(QString("UPDATE VORTA_PEC.DOCUMENTO_ANTE_MORTEM SET DOCUMENTO = %1, SHA256_DOCUMENTO = '%2' WHERE ID_DOCUMENTO = %3")
                              .arg(db_.onServer() ? QString("'\\x%1'::bytea") : QString("X'%1'"))
                              .arg(QString::fromLatin1(bytes.toHex()), QString::fromLatin1(sha256(bytes)))
                              .arg(id));
    }
    // On the server the triggers are off just for the one statement and then on again. In the file
    // database the trigger is dropped and stays away for the rest of the test; IF EXISTS lets a
    // second call in the same test succeed.
    void behindTheTriggers(const QString& statement) const {
        if (db_.onServer())
            return onPlant({"ALTER TABLE vorta_pec.documento_ante_mortem DISABLE TRIGGER USER", statement,
                            "ALTER TABLE vorta_pec.documento_ante_mortem ENABLE TRIGGER USER"});
        onPlant({"DROP TRIGGER IF EXISTS VORTA_PEC.TR_DOCUMENTO_ANTE_MORTEM_ALTERADO", statement});
    }

    // The clerk the host names in the session rows: the server's account, or the login here.
    QString clerk() const {
        // The expected name depends on how the database is reached: the user part of the server's
        // address, or the login name of the account running the tests, which the host's process
        // shares.
        if (db_.onServer()) return plantdb::ServerUri::parse(db_.location()).user;
        return QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name);
    }

    QTemporaryDir temp_;
    // GoogleTest makes a new fixture object for each test, so each begins with an empty archive
    // whose first record gets id 1. Several tests name records by such fixed ids.
    plantdb::test::TestPlantDatabase db_{7, kToday};
};

// Compares each listed field with a source outside the archive: the written file's digest,
// Poppler's page count and the login name. Then it fetches the first record and looks it up again
// by its file.
TEST_F(DocumentArchive, TwoRunsOfADayGiveTwoRecordsAndGetGivesTheFirstRunsExactBytes) {
    const QString first = temp_.filePath("first.pdf"), second = temp_.filePath("second.pdf");
    for (const QString& out : {first, second}) {
        const HostRun r = report(out);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // The second run's day says what the first one's said: noted quietly, nothing on standard error.
        EXPECT_EQ(r.errors.toStdString(), "");
    }
    const QList<Listed> rows = list();
    ASSERT_EQ(rows.size(), 2);
    auto document = Poppler::Document::load(first);
    ASSERT_TRUE(document);
    // Local date and time with a T between them and whole seconds, for example
    // 2026-12-15T09:05:00. The pattern is anchored at both ends, so fractions or a time zone would
    // fail.
    static const QRegularExpression madeAt(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    // The records come in the order of the runs, so entry 0 has id 1 and belongs to the first
    // file, and entry 1 has id 2 and belongs to the second.
    for (int i = 0; i < 2; ++i) {
        const QStringList& f = rows[i].fields;
        ASSERT_EQ(f.size(), 8) << f.join('|').toStdString();
        EXPECT_EQ(f[0], QString::number(i + 1));
        EXPECT_EQ(f[1], kTomorrow);
        // The report was given no company, and its record is listed under company 0. The filter
        // below relies on this.
        EXPECT_EQ(f[2], "0");
        EXPECT_TRUE(madeAt.match(f[3]).hasMatch()) << f[3].toStdString();
        EXPECT_EQ(f[4].toStdString(), clerk().toStdString());
        // Both runs report the same unchanged day, so the page count of the first file holds for
        // the second as well.
        EXPECT_EQ(f[5], QString::number(document->numPages()));
        EXPECT_EQ(f[6].toLatin1(), sha256(contents(i == 0 ? first : second)));
        EXPECT_EQ(f[7], "no");
    }
    const QString copy = temp_.filePath("copy.pdf");
    const HostRun got = host({"archive", "get", "--db", db_.location(), "1", "--out", copy});
    ASSERT_EQ(got.exitCode, 0) << got.errors.toStdString();
    EXPECT_EQ(contents(copy), contents(first));
    // The filters of the listing.
    EXPECT_EQ(list({"--date", kTomorrow, "--company", "0"}).size(), 2);
    // A filter that matches nothing is no error: list() also checks that the exit code is 0.
    EXPECT_EQ(list({"--date", "17/12/2026"}).size(), 0);
    EXPECT_EQ(list({"--company", "1"}).size(), 0);

    // The first record that holds the file's bytes is named (two runs in one second give the same bytes).
    const HostRun verified = host({"archive", "verify", "--db", db_.location(), first});
    ASSERT_EQ(verified.exitCode, 0) << verified.errors.toStdString();
    EXPECT_TRUE(verified.output.startsWith(QString("archived document %1, made at %2 by %3")
                                               .arg(rows[0].id(), rows[0].fields[3], rows[0].fields[4])))
        << verified.output.toStdString();
}

// Each round changes the day, reports it and looks for a notice about the record before. Record 1
// comes from the run ahead of the loop, and the three rounds add records 2 to 4, whose notices
// name 1, 2 and 3.
TEST_F(DocumentArchive, AChangedLotIsToldOnStandardErrorInTheClerksLanguage) {
    const InLanguage cases[] = {{1, "A inspeção já recebeu um documento deste dia, gerado por %1 em %2 (documento nº %3)"},
                 {2, "La inspección ya recibió un documento de este día, generado por %1 el %2 (documento nº %3)"},
                 {3, "The inspection has already received a document for this day, made by %1 on %2 (document no. %3)"}};
    ASSERT_EQ(report(temp_.filePath("0.pdf")).exitCode, 0);
    for (const auto& c : cases) {
        changeALot();
        const HostRun r = report(temp_.filePath(QString("%1.pdf").arg(c.language)), c.language);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // The earlier document is the last one archived for the day, the one the inspection holds.
        const Listed earlier = list().value(list().size() - 2);
        // The listing gives the time as 2026-12-15T09:05:00 and the message shows it as 15/12/2026
        // 09:05:00, so it is converted before the search.
        const QString when = QDateTime::fromString(earlier.fields[3], Qt::ISODate).toString("dd/MM/yyyy HH:mm:ss");
        EXPECT_TRUE(r.errors.contains(QString(c.words).arg(clerk(), when, earlier.id()))) << r.errors.toStdString();
    }
    // The same day once more, unchanged: noted quietly, in the archive's log only.
    QProcessEnvironment env = environment();
    // Switches on the info messages of the archive's log category, which reach standard error.
    // Without this rule an unchanged day leaves standard error empty, as the test of two runs
    // expects.
    env.insert("QT_LOGGING_RULES", "plant.archive.info=true");
    const HostRun same = host(reportArguments(temp_.filePath("same.pdf")), env);
    ASSERT_EQ(same.exitCode, 0) << same.errors.toStdString();
    // The last round left record 4, and nothing has changed since, so this run finds the same
    // content there. It still adds a record of its own, the fifth.
    EXPECT_TRUE(same.errors.contains("the document says what document 4 of")) << same.errors.toStdString();
    // This word is in the Portuguese notice, and the run uses language 1, so its absence shows
    // that the clerk was not told.
    EXPECT_FALSE(same.errors.contains("inspeção")) << same.errors.toStdString();
    EXPECT_EQ(list().size(), 5);
}

// Starts all the hosts before waiting for the first, so that their writes to the archive can
// overlap. A lost, doubled or mixed record would show in the count, the digests or the exact
// copies.
TEST_F(DocumentArchive, RunsOfOneDayAtTheSameTimeEachLeaveOneCompleteRecord) {
    const int runs = 5;
    // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QProcess>> hosts;
    for (int i = 0; i < runs; ++i) {
        hosts.push_back(std::make_unique<QProcess>());
        start(*hosts.back(), reportArguments(temp_.filePath(QString("run%1.pdf").arg(i))), environment());
    }
    // A set, because runs within the same second can write identical bytes and then share one
    // digest.
    QSet<QByteArray> written;
    for (int i = 0; i < runs; ++i) {
        const HostRun r = finish(*hosts[i]);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        written << sha256(contents(temp_.filePath(QString("run%1.pdf").arg(i))));
    }
    const QList<Listed> rows = list();
    ASSERT_EQ(rows.size(), runs);
    for (const Listed& row : rows) {
        // Which run got which id depends on timing, so a record only has to match one of the
        // written files.
        EXPECT_TRUE(written.contains(row.fields[6].toLatin1())) << row.fields[6].toStdString();
        const QString copy = temp_.filePath("copy" + row.id() + ".pdf");
        const HostRun got = host({"archive", "get", "--db", db_.location(), row.id(), "--out", copy});
        // An exit code of 0 also says that the bytes matched the recorded digest, because get
        // refuses a record where they do not.
        EXPECT_EQ(got.exitCode, 0) << got.errors.toStdString();
    }
}

TEST_F(DocumentArchive, ARunKilledAtAnyMomentLeavesNoHalfRecord) {
    // A day of many pages, whose record takes a while to write.
    {
        // The block closes this connection before the hosts start.
        plantdb::PlantConnection plant(db_.location());
        plantdb::fillStress(plant.db(), QDate(2026, 12, 16), 3000, 5);
    }
    QProcessEnvironment env = environment();
    // The database's debug log puts its SQL statements on standard error, where the loop below
    // waits for them to know how far the run has come.
    env.insert("QT_LOGGING_RULES", "plant.db.debug=true");
    // Killed as the pages are merged, as the archive is looked at, as the record is written.
    int killed = 0;
    // The first text comes from --progress and the other two from the SQL log. They are in lower
    // case because the output is lowered before the search. The loop looks about once a
    // millisecond and also ends when the process finishes first.
    for (const QString moment : {"juntando as páginas", "select count(*) quantidade", "select id_documento"}) {
        QProcess p;
        start(p, reportArguments(temp_.filePath("killed.pdf")) << "--progress", env);
        QString seen;
        while (!p.waitForFinished(1) && !seen.contains(moment)) seen += QString::fromUtf8(p.readAllStandardError()).toLower();
        // Only a process still running: a pid of 0 would be this test's own process group.
        if (p.state() == QProcess::Running && p.processId() > 0) {
            ::kill(pid_t(p.processId()), SIGKILL);
            // Waits until the killed process is gone, so that its exit status is known and it no
            // longer holds the database when the next run starts.
            EXPECT_TRUE(p.waitForFinished(120000));
        }
        // Qt reports a process ended by SIGKILL as CrashExit; a run that finished before the
        // signal adds 0.
        killed += p.exitStatus() == QProcess::CrashExit;
    }
    // Timing decides how many runs are caught, so one is enough. With none, the checks below would
    // say nothing about interrupted runs.
    EXPECT_GT(killed, 0);
    // A run left alone records its document, larger than one part, byte for byte.
    const QString whole = temp_.filePath("whole.pdf");
    ASSERT_EQ(report(whole).exitCode, 0);
    // Makes sure the document exceeds 262144 bytes, so that it really is stored in several parts;
    // a smaller one would not test how they are joined.
    ASSERT_GT(QFileInfo(whole).size(), 256 * 1024);
    // The killed runs may have left records or none, so the id is read from the end of the list
    // and not assumed.
    const QString last = list().value(list().size() - 1).id();
    const HostRun copied = host({"archive", "get", "--db", db_.location(), last, "--out", temp_.filePath("whole-copy.pdf")});
    ASSERT_EQ(copied.exitCode, 0) << copied.errors.toStdString();
    EXPECT_EQ(contents(temp_.filePath("whole-copy.pdf")), contents(whole));
    // Whatever was recorded is whole: its bytes match their digest and make a document of its pages.
    for (const Listed& row : list()) {
        const QString copy = temp_.filePath("copy" + row.id() + ".pdf");
        const HostRun got = host({"archive", "get", "--db", db_.location(), row.id(), "--out", copy});
        ASSERT_EQ(got.exitCode, 0) << got.errors.toStdString();
        auto document = Poppler::Document::load(copy);
        ASSERT_TRUE(document);
        // The page count was recorded apart from the bytes, so a document cut short would disagree
        // with it or fail to load.
        EXPECT_EQ(QString::number(document->numPages()), row.fields[5]);
    }
}

// Runs tables of bad commands through one check: the exit code, the message, nothing on standard
// output and no output file. Code 1 stands for a command that was understood but failed, and code
// 2 for a command line that is itself wrong.
TEST_F(DocumentArchive, BadRecordsFilesAndIdsAreClearErrorsAndWriteNothing) {
    const QString document = temp_.filePath("document.pdf");
    ASSERT_EQ(report(document).exitCode, 0);
    QByteArray changed = contents(document);
    // Flips the lowest bit of the middle byte. The file keeps its length and its PDF header, so it
    // gets past the PDF check and is refused for not being in the archive.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
    QFile changedFile(temp_.filePath("changed.pdf"));
    ASSERT_TRUE(changedFile.open(QIODevice::WriteOnly));
    changedFile.write(changed);
    changedFile.close();
    QFile notPdf(temp_.filePath("notes.txt"));
    ASSERT_TRUE(notPdf.open(QIODevice::WriteOnly));
    notPdf.write("not a document\n");
    notPdf.close();

    const QString out = temp_.filePath("out.pdf");
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } refused[] = {
        {{"get", "99", "--out", out}, 1, "no archived document has the id 99"},
        {{"verify", temp_.filePath("notes.txt")}, 1, "is not a PDF document"},
        {{"verify", temp_.filePath("changed.pdf")}, 1, "is not an archived document"},
        {{"verify", temp_.filePath("missing.pdf")}, 1, "cannot read"},
        {{"get", "one", "--out", out}, 2, "the document's ID must be a whole number"},
        {{"get", "1"}, 2, "archive get needs --out FILE"},
        {{"verify"}, 2, "archive verify needs the FILE"},
        {{"remove", "1"}, 2, "unknown archive command 'remove'"},
        {{}, 2, "archive needs a command (archive list|get ID --out FILE|verify FILE)"},
        {{"list", "--date", "31/02/2026"}, 2, "is not a valid date"},
    };
    // A generic lambda, because the two tables have different unnamed types. The --db option goes
    // last, so the entry without arguments becomes "archive --db ..." and still lacks a command.
    const auto check = [&](const auto& c) {
        const HostRun r = host(QStringList{"archive"} + c.arguments + QStringList{"--db", db_.location()});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
        EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
        // The cases share one output path, and none of them may create it; a file left by one
        // would also fail those after it.
        EXPECT_FALSE(QFile::exists(out));
    };
    for (const auto& c : refused) check(c);
    if (!db_.onServer()) {
        // Asks get to write over the database itself. The bytes are compared before and after,
        // since an error message alone would not show that the file was left as it was.
        const QByteArray before = contents(db_.location());
        const HostRun r = host({"archive", "get", "1", "--out", db_.location(), "--db", db_.location()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains("is a file of the plant database")) << r.errors.toStdString();
        EXPECT_EQ(contents(db_.location()), before);
    }

    // A record whose bytes no longer match their digest is named, and its bytes stay in.
    tamperWithRecord(1);
    // The record still carries the digest of the original file, so verify finds it by the
    // untouched document and then sees that the stored bytes differ. The get case must not write
    // the altered bytes to the output file.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } tampered[] = {{{"get", "1", "--out", out}, 1, "archived document 1: its bytes no longer match their SHA-256"},
                    {{"verify", document}, 1, "archived document 1: its bytes no longer match their SHA-256"}};
    for (const auto& c : tampered) check(c);
}

// Goes around the host and speaks to the table directly, so the refusal has to come from the
// database. The report made first gives both statements a row to act on.
TEST_F(DocumentArchive, RecordsAreNeverChangedOrRemoved) {
    ASSERT_EQ(report(temp_.filePath("document.pdf")).exitCode, 0);
    plantdb::PlantConnection plant(db_.location());
    QSqlQuery q(plant.db());
    for (const char* change : {"UPDATE VORTA_PEC.DOCUMENTO_ANTE_MORTEM SET PAGINAS = 1",
                               "DELETE FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM"}) {
        EXPECT_FALSE(q.exec(change)) << change;
        // The text of the database's own rule is checked, because a mistyped statement would fail
        // as well and prove nothing.
        EXPECT_TRUE(q.lastError().text().contains("um documento arquivado não pode ser alterado nem excluído"))
            << q.lastError().text().toStdString();
    }
    EXPECT_EQ(list().size(), 1);
}

TEST_F(DocumentArchive, ThePlantsUserRoleMayOnlyAddAndReadRecords) {
    // The file database has no roles, so there is nothing to check there.
    if (!db_.onServer()) GTEST_SKIP() << "roles are the server's";
    ASSERT_EQ(report(temp_.filePath("document.pdf")).exitCode, 0);
    // Roles belong to the whole server and not to one database, so the process id keeps test
    // binaries running side by side from using the same name.
    const QString clerkRole = "clerk_" + QString::number(::getpid());
    plantdb::test::onMaintenanceDatabase({QString("CREATE ROLE %1 LOGIN IN ROLE vorta_user").arg(clerkRole)});
    {
        // The same database address with only the user replaced. The surrounding block closes this
        // connection before the role is dropped.
        plantdb::ServerUri uri = plantdb::ServerUri::parse(db_.location());
        uri.user = clerkRole;
        plantdb::PlantConnection asClerk(uri.display());
        QSqlQuery q(asClerk.db());
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM vorta_pec.documento_ante_mortem")) << q.lastError().text().toStdString();
        // The values are mere fillers: the statement shows that the role may insert, not that the
        // host could read such a record.
        EXPECT_TRUE(q.exec("INSERT INTO vorta_pec.documento_ante_mortem (data_abate, codigo_empresa, ordenacao, "
                           "ocultar_tempo_viagem, gerado_em, gerado_por, estacao, versao_modulo, paginas, lotes, "
                           "sha256_documento, sha256_conteudo, documento) VALUES ('2026-12-16', 0, 0, 0, vorta.sysdate(), "
                           "'x', 'y', '3.0', 1, 1, 'a', 'b', '\\x00')"))
            << q.lastError().text().toStdString();
        for (const char* change : {"UPDATE vorta_pec.documento_ante_mortem SET paginas = 1",
                                   "DELETE FROM vorta_pec.documento_ante_mortem", "TRUNCATE vorta_pec.documento_ante_mortem"}) {
            EXPECT_FALSE(q.exec(change)) << change;
            // "permission denied" is PostgreSQL's answer to a missing privilege. The trigger
            // refuses with another text, so this proves that the role's own rights stop the
            // change. TRUNCATE is among the statements because row triggers do not fire for it.
            EXPECT_TRUE(q.lastError().text().contains("permission denied")) << q.lastError().text().toStdString();
        }
    }
    plantdb::test::onMaintenanceDatabase({QString("DROP ROLE %1").arg(clerkRole)});
}

// Removes the table to get a plant database that has no archive. Reports must still succeed and
// write a readable document, while the archive command, which has nothing else to do, fails.
TEST_F(DocumentArchive, ADatabaseWithoutTheArchiveWorksAsBeforeAndSaysSoInTheClerksLanguage) {
    onPlant({db_.onServer() ? "DROP TABLE vorta_pec.documento_ante_mortem" : "DROP TABLE VORTA_PEC.DOCUMENTO_ANTE_MORTEM"});
    const InLanguage cases[] = {{1, "Os documentos não estão sendo arquivados"},
                 {2, "Los documentos no se están archivando"},
                 {3, "Documents are not being archived"}};
    for (const auto& c : cases) {
        const QString out = temp_.filePath(QString("%1.pdf").arg(c.language));
        const HostRun r = report(out, c.language);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // Exactly one occurrence: the clerk is told, but not once for each step that touches the
        // archive.
        EXPECT_EQ(r.errors.count(c.words), 1) << r.errors.toStdString();
        EXPECT_TRUE(Poppler::Document::load(out));
    }
    const HostRun listed = host({"archive", "list", "--db", db_.location()});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(listed.errors.contains("the plant database has no document archive")) << listed.errors.toStdString();
}

// Tries the two switches apart from each other. The first run reads a settings file that disables
// the archive; the second keeps the empty settings file and sets just the environment variable.
TEST_F(DocumentArchive, TheDeploymentTurnsArchivingOff) {
    QFile settings(temp_.filePath("off.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Archive]\nEnabled=false\n");
    settings.close();
    QProcessEnvironment fromFile = environment();
    fromFile.insert("PLANT_SETTINGS", settings.fileName());
    QProcessEnvironment fromEnvironment = environment();
    fromEnvironment.insert("PLANT_ARCHIVE", "off");
    for (const QProcessEnvironment& env : {fromFile, fromEnvironment}) {
        const HostRun r = host(reportArguments(temp_.filePath("document.pdf")), env);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // Archiving that was turned off on purpose is not worth a notice, unlike the missing table
        // in the test above.
        EXPECT_EQ(r.errors.toStdString(), "");
    }
    EXPECT_EQ(list().size(), 0);
    // A run with neither switch does add a record, so the empty list before it was the work of the
    // switches.
    ASSERT_EQ(report(temp_.filePath("archived.pdf")).exitCode, 0);
    EXPECT_EQ(list().size(), 1);
}

// --- Signed documents -----------------------------------------------------------------------

// The signed bytes and the CMS of a document's last signature, as a verifier cuts them out.
struct SignedParts {
    // The bytes before and after the signature's own place in the file, joined together.
    QByteArray ranges;
    // In DER form, decoded from the hexadecimal text in the PDF.
    QByteArray cms;
};

// Reads the four numbers of /ByteRange: start and length of the part before the signature, then
// start and length of the part after it. With [0 100 200 50] the signed bytes are 0 to 99 and 200
// to 249, and the signature's text stands in between.
SignedParts signedParts(const QByteArray& pdf) {
    static const QRegularExpression byteRange(QStringLiteral("/ByteRange \\[\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*\\]"));
    QRegularExpressionMatch m;
    // Runs through all matches and keeps the last, since a later signature is appended behind the
    // earlier ones.
    for (auto it = byteRange.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) m = it.next();
    EXPECT_TRUE(m.hasMatch());
    const qsizetype from = m.captured(2).toLongLong(), to = m.captured(3).toLongLong();
    // The gap holds the hexadecimal text between angle brackets. In the example it starts at 100
    // and is 100 bytes long, so 98 digits are taken from 101 on, without the brackets.
    QByteArray cms = QByteArray::fromHex(pdf.mid(from + 1, to - from - 2));
    while (cms.endsWith('\0')) cms.chop(1);
    return {pdf.left(from) + pdf.mid(to, m.captured(4).toLongLong()), cms};
}

// The file is flushed and closed when the function returns, so tools started afterwards read all
// of it.
void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write(bytes);
}

// Documents signed with the certificates of a test CA.
class SignedDocument : public DocumentArchive {
protected:
    // Aliases that keep the tests short. Both are UTF-8 text and go through QString::fromUtf8
    // where a QString is needed.
    static constexpr const char* kSigner = TestCertificates::kSigner;
    static constexpr const char* kPassword = TestCertificates::kPassword;

    void SetUp() override {
        DocumentArchive::SetUp();
        // Filled here and not in the constructor, so that the folder has been checked before the
        // certificates are written into it.
        certificates_.emplace(temp_.path());
    }
    QString file(const QString& name) const { return temp_.filePath(name); }
    // A negative number of days gives a certificate that has already expired, and withKey set to
    // false leaves the private key out of the file.
    QString signer(const QString& name, int days, bool withKey = true) const { return certificates_->signer(name, days, withKey); }
    // Signing is asked for through the environment alone: the report's arguments stay the same.
    // The variables go into a copy, so other runs of the test remain unsigned.
    QProcessEnvironment signing(const QString& certificate, const QString& password = QString::fromUtf8(kPassword)) const {
        QProcessEnvironment env = environment();
        env.insert("PLANT_SIGN_CERT", certificate);
        env.insert("PLANT_SIGN_PASSWORD", password);
        return env;
    }
    // Whether pdfsig and openssl's CMS check both accept the document's signature.
    void expectAccepted(const QString& pdf, bool accepted) const {
        // Two independent tools judge the signature. pdfsig reads the PDF by itself, while openssl
        // gets the signed bytes and the CMS cut out by signedParts() and checks them against the
        // test CA.
        const ToolRun pdfsig = tool("pdfsig", {pdf});
        EXPECT_EQ(pdfsig.output.contains("Signature Validation: Signature is Valid."), accepted) << pdfsig.output.toStdString();
        const SignedParts parts = signedParts(contents(pdf));
        write(file("ranges.bin"), parts.ranges);
        write(file("signature.der"), parts.cms);
        // The CMS does not contain the signed bytes, so they are passed with -content. Without
        // -binary openssl would treat them as text and convert line ends, and the digest would not
        // match.
        const ToolRun cms = tool("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-content", file("ranges.bin"),
                                             "-CAfile", file("ca.pem"), "-in", file("signature.der"), "-out", "/dev/null"});
        EXPECT_EQ(cms.exitCode == 0, accepted) << cms.output.toStdString();
    }

    std::optional<TestCertificates> certificates_;
};

// Goes from an accepted document to three altered ones, and each is refused for its own reason:
// not in the archive, a signature that does not match, and bytes beyond the signature. The second
// and third have to be put into the record first, or verify would stop at the first reason.
TEST_F(SignedDocument, PdfsigOpensslAndTheArchiveAcceptItAndEachTellsAChangedByte) {
    const QString document = file("signed.pdf");
    const HostRun r = host(reportArguments(document), signing(signer("signer", 10)));
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    expectAccepted(document, true);
    const ToolRun pdfsig = tool("pdfsig", {document});
    EXPECT_TRUE(pdfsig.output.contains("Total document signed")) << pdfsig.output.toStdString();
    EXPECT_TRUE(pdfsig.output.contains("Signature Type: ETSI.CAdES.detached")) << pdfsig.output.toStdString();
    EXPECT_TRUE(pdfsig.output.contains("Signing Hash Algorithm: SHA-256")) << pdfsig.output.toStdString();
    EXPECT_TRUE(pdfsig.output.contains(QString::fromUtf8(kSigner))) << pdfsig.output.toStdString();
    // The PAdES attributes: the signing certificate (v2) and the signing time are signed.
    const ToolRun attributes = tool("openssl", {"cms", "-cmsout", "-print", "-inform", "DER", "-in", file("signature.der")});
    EXPECT_TRUE(attributes.output.contains("id-smime-aa-signingCertificateV2")) << attributes.output.toStdString();
    EXPECT_TRUE(attributes.output.contains("signingTime"));

    const QList<Listed> rows = list();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fields.value(7), "yes");
    const HostRun verified = host({"archive", "verify", "--db", db_.location(), document});
    ASSERT_EQ(verified.exitCode, 0) << verified.errors.toStdString();
    // The signer is named at the end of the line, so endsWith also rules out a remark after the
    // name.
    EXPECT_TRUE(verified.output.endsWith(QString::fromUtf8(", validly signed by ") + QString::fromUtf8(kSigner)))
        << verified.output.toStdString();

    // One byte of the first page's content changed after signing.
    QByteArray changed = contents(document);
    // "stream\n" is 7 bytes long, so 20 from its start is the 14th byte of the stream's data. The
    // PDF's structure stays readable and just the content differs.
    const qsizetype at = changed.indexOf("stream\n") + 20;
    changed[at] = char(changed[at] ^ 1);
    write(file("changed.pdf"), changed);
    expectAccepted(file("changed.pdf"), false);
    const HostRun refused = host({"archive", "verify", "--db", db_.location(), file("changed.pdf")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains("is not an archived document")) << refused.errors.toStdString();
    // A record altered to hold the changed bytes: their signature does not hold.
    replaceRecord(1, changed);
    // The record now holds these bytes with their proper digest, so it is found and passes the
    // digest check. It is still marked as signed, which makes verify test the signature.
    const HostRun altered = host({"archive", "verify", "--db", db_.location(), file("changed.pdf")});
    EXPECT_EQ(altered.exitCode, 1);
    EXPECT_TRUE(altered.errors.contains("archived document 1 is recorded as signed by")) << altered.errors.toStdString();
    EXPECT_TRUE(altered.errors.contains("its signature does not match its bytes")) << altered.errors.toStdString();
    // Bytes added after the signature (an update it does not cover) are not signed.
    write(file("appended.pdf"), contents(document) + "1 0 obj\n(added)\nendobj\n");
    // The signature still holds for its own ranges, but they end where the original file ended. A
    // check of the signature alone would accept the added object.
    replaceRecord(1, contents(file("appended.pdf")));
    const HostRun appended = host({"archive", "verify", "--db", db_.location(), file("appended.pdf")});
    EXPECT_EQ(appended.exitCode, 1);
    EXPECT_TRUE(appended.errors.contains("its signature's byte ranges do not cover the whole file")) << appended.errors.toStdString();
}

// Takes one unusable certificate at a time and expects the run to stop with exit code 1, the
// reason, and the statement that no document was made. An unsigned document must not appear in
// place of the signed one.
TEST_F(SignedDocument, ACertificateThatCannotSignStopsTheRunAndNothingIsMadeOrArchived) {
    write(file("notes.p12"), "not a certificate\n");
    const struct {
        QString certificate;
        QString password;
        const char* words;
    } refused[] = {
        {signer("signer", 10), "wrong password", "a senha do certificado (PLANT_SIGN_PASSWORD) está errada"},
        {signer("expired", -1), QString::fromUtf8(kPassword), "o certificado venceu em"},
        {certificates_->futureSigner("future"), QString::fromUtf8(kPassword), "o certificado só é válido a partir de"},
        {signer("keyless", 10, false), QString::fromUtf8(kPassword), "o arquivo não tem a chave privada do certificado"},
        {file("missing.p12"), QString::fromUtf8(kPassword), "o arquivo do certificado não pode ser lido"},
        {file("notes.p12"), QString::fromUtf8(kPassword), "o arquivo não é um certificado PKCS#12"},
    };
    // The cases share this path, so the check in the loop also covers what earlier cases may have
    // left.
    const QString out = file("document.pdf");
    for (const auto& c : refused) {
        const HostRun r = host(reportArguments(out), signing(c.certificate, c.password));
        EXPECT_EQ(r.exitCode, 1) << c.words;
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.words))) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains("O documento não foi gerado")) << r.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.words;
    }
    // In the clerk's language.
    const QString keyless = file("keyless.p12");
    // Portuguese was covered by the table, which ran in the default language 1. The certificate
    // without a key is used again from the file that case wrote.
    for (const InLanguage& c : {InLanguage{2, "el archivo no contiene la clave privada del certificado"},
                                InLanguage{3, "the file does not hold the certificate's private key"}}) {
        const HostRun r = host(reportArguments(out, c.language), signing(keyless));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.words))) << r.errors.toStdString();
    }
    // No record may be left either, neither from the six cases nor from the two translated ones.
    EXPECT_EQ(list().size(), 0);
}

// Takes the position of each printed word from pdftotext and checks that the signer's name lies
// within the free area of the footer, and on the right page.
TEST_F(SignedDocument, TheSignerIsShownInsideTheStampsRoomOfTheFrontPagesLastPage) {
    const QString document = file("signed.pdf");
    ASSERT_EQ(host(reportArguments(document), signing(signer("signer", 10))).exitCode, 0);
    // The room above the signature line of the front page's footer, which stands on the bottom
    // margin: 6.35 mm margins, a footer 47.6 mm high, the notes ending 22.2 mm into it, the line
    // at 42.6 mm from 76.5 to 162.2 mm.
    constexpr double footerTop = 297 - 6.35 - 47.6;
    // Worked out in millimetres from the top left of an A4 page: the footer begins at 297 - 6.35 -
    // 47.6 = 243.05, so the room runs from 82.85 to 168.55 across and from 265.25 to 285.65 down.
    // It has to follow a change in the footer's layout.
    const QRectF room(QPointF(6.35 + 76.5, footerTop + 22.2), QPointF(6.35 + 162.2, footerTop + 42.6));
    const ToolRun text = tool("pdftotext", {"-bbox", document, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
    // The piece before the first page tag is the head of the output, so piece 1 is page 1 and the
    // loop starts there.
    const QStringList pages = text.output.split("<page ");
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int frontPages = 0, signedPage = -1, signerWords = 0;
    for (int page = 1; page < pages.size(); ++page) {
        // A front page is known by this word of its footer. Later matches overwrite earlier ones,
        // which leaves the number of the last front page.
        if (pages[page].contains(">Carimbo<")) frontPages = page;
        for (auto it = word.globalMatch(pages[page]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The name's own words ("da" is common in the document's texts).
            if (m.captured(5).size() < 3 || !QString::fromUtf8(kSigner).split(' ').contains(m.captured(5))) continue;
            signedPage = page;
            ++signerWords;
            // pdftotext gives points, 72 to the inch, so a point is about 0.353 mm and a page 842
            // points high comes to 297 mm. Both systems count down from the top, so no axis has to
            // be turned.
            constexpr double mm = 25.4 / 72;
            const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                             QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
            EXPECT_TRUE(room.contains(box)) << m.captured(5).toStdString() << " at " << box.left() << ", " << box.top()
                                            << " to " << box.right() << ", " << box.bottom();
        }
    }
    // Counts the name's longer words over the whole document, so a second showing of the name,
    // even on another page, would raise the number.
    EXPECT_EQ(signerWords, 3);
    EXPECT_EQ(signedPage, frontPages);
}

}  // namespace
