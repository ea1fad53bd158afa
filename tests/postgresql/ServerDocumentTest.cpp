// The whole report through the host program on both back ends: the same seed and day give the
// same merged document on the embedded database and on the PostgreSQL server, and a connection
// that the server drops in the middle of the run ends it with the error, nothing opened, as does
// a server that falls silent at any point. A library put in front of the others (LD_PRELOAD)
// still carries the connection to the server, and the host's reports share its one connection.
#include "tests/postgresql/ServerTestDatabase.h"
#include "tests/postgresql/SilentProxy.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

using namespace plantdb::test;

namespace {

const QDate kToday(2026, 12, 15);

struct HostRun {
    int exitCode;
    QString output;
    QString errors;
};

HostRun runHost(const QStringList& arguments, const QString& folder, const QProcessEnvironment& more = {}) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", folder);
    env.insert("XDG_DATA_HOME", folder + "/data");
    env.insert(more);
    host.setProcessEnvironment(env);
    host.start(BIN_DIR "/plant-host", arguments);
    EXPECT_TRUE(host.waitForFinished(180000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(host.readAllStandardError())};
}

HostRun runReport(const QString& database, const QString& folder, const QStringList& arguments) {
    return runHost(QStringList{"report", "--db", database} + arguments, folder);
}

// The document's text as pdftotext lays it out.
QByteArray pdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished(60000));
    EXPECT_EQ(pdftotext.exitCode(), 0) << pdf.toStdString();
    return pdftotext.readAllStandardOutput();
}

}  // namespace

TEST(ServerDocument, TheSameSeedAndDayGiveTheSameDocumentOnBothBackEnds) {
    SKIP_WITHOUT_TEST_SERVER();
    const TestPlantDatabase embedded(11, kToday, Backend::Sqlite);
    const QString server = serverDemoDatabase(11, kToday);
    QTemporaryDir embeddedRun, serverRun;
    for (const QStringList& arguments : {QStringList{"--date", "16/12/2026"},
                                         QStringList{"--date", "14/12/2026", "--company", "2", "--order", "sequence",
                                                     "--hide-travel-time"}}) {
        const HostRun a = runReport(embedded.location(), embeddedRun.path(), arguments);
        const HostRun b = runReport(server, serverRun.path(), arguments);
        ASSERT_EQ(a.exitCode, 0) << a.errors.toStdString();
        ASSERT_EQ(b.exitCode, 0) << b.errors.toStdString();
        const QByteArray text = pdfText(a.output);
        EXPECT_GT(text.count("\f"), 1);  // front pages and the back page
        EXPECT_TRUE(text.contains("COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA")) << text.left(400).toStdString();
        EXPECT_EQ(text.toStdString(), pdfText(b.output).toStdString()) << arguments.join(' ').toStdString();
    }
}

TEST(ServerDocument, AServerThatIsDownIsNamedAndNoDocumentIsWritten) {
    SKIP_WITHOUT_TEST_SERVER();
    QTemporaryDir run;
    const HostRun r = runReport("postgresql://clerk@/plant?host=/nonexistent/folder", run.path(), {"--date", "16/12/2026"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains("Cannot connect to the database server postgresql://clerk@/plant?host=/nonexistent/folder"))
        << r.errors.toStdString();
    EXPECT_FALSE(QFile::exists(run.filePath("AnteMortem.pdf")));
}

namespace {

// plant-host's run with a recorder of connect() put in front of the C library (LD_PRELOAD), as a
// proxy or socket wrapper is; the calls it noted, a line each.
QByteArray recordedConnects(const QStringList& arguments, const QString& folder, HostRun* run = nullptr) {
    const QString log = folder + "/connect.log";
    QFile::remove(log);
    QProcessEnvironment preload;
    preload.insert("LD_PRELOAD", CONNECT_RECORDER);
    preload.insert("PLANT_CONNECT_LOG", log);
    // A sanitizer's runtime would otherwise insist on coming first.
    preload.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    const HostRun r = runHost(arguments, folder, preload);
    EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
    if (run) *run = r;
    QFile calls(log);
    return calls.open(QIODevice::ReadOnly) ? calls.readAll() : QByteArray();
}

}  // namespace

// The recorder sees the connection to the server: the client library is not bound past it to the
// C library's own connect().
TEST(ServerDocument, ALibraryPutInFrontOfTheOthersStillCarriesTheConnection) {
    SKIP_WITHOUT_TEST_SERVER();
    QTemporaryDir run;
    EXPECT_TRUE(recordedConnects({"check", "--db", serverDemoDatabase(11, kToday)}, run.path()).startsWith("connect\n"))
        << "connect() was not called through the library in front";
}

// The management system opens the report again and again on the connection of the clerk's
// session: the later reports run on the server session of the first, and give its document.
TEST(ServerDocument, TheReportsOfOneHostSessionShareItsConnection) {
    SKIP_WITHOUT_TEST_SERVER();
    QTemporaryDir run;
    const QStringList report{"report", "--db", serverDemoDatabase(11, kToday), "--date", "16/12/2026"};
    HostRun once, thrice;
    const QByteArray oneReport = recordedConnects(report, run.path(), &once);
    const QByteArray threeReports = recordedConnects(report + QStringList{"--cycles", "3"}, run.path(), &thrice);
    ASSERT_TRUE(oneReport.startsWith("connect\n"));
    EXPECT_EQ(threeReports.count("connect\n"), oneReport.count("connect\n"));
    const QStringList documents = thrice.output.split('\n');
    ASSERT_EQ(documents.size(), 3) << thrice.output.toStdString();
    const QByteArray first = pdfText(once.output);
    EXPECT_TRUE(first.contains("COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA"));
    for (const QString& document : documents) EXPECT_EQ(pdfText(document).toStdString(), first.toStdString());
}

// A server that falls silent at any point of a run (opening the connection, the plant check, the
// session rows, the hand-over, the report, its release) is given up within the address's limits:
// a message naming the server and the limit, exit status 1, no document. Every packet of a whole
// run is the last one forwarded once; the runs go a few at a time (the server takes only so many
// sessions).
TEST(ServerDocument, AServerThatFallsSilentAtAnyPacketEndsTheRunWithinItsLimits) {
    SKIP_WITHOUT_TEST_SERVER();
    const QString database = serverDemoDatabase(11, kToday);
    const QString socket = serverSocketOf(database);
    const QString name = plantdb::ServerUri::parse(database).database;
    const auto address = [&](const SilentProxy& proxy, const QString& limits) {
        return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2%3").arg(proxy.port()).arg(name, limits);
    };
    const QString shortLimits = QStringLiteral("?connect_timeout=2&query_deadline=1");
    QTemporaryDir folder;
    const QStringList report{"report", "--date", "16/12/2026"};
    int packetsOfARun = 0;
    {
        // With the usual limits: a busy machine may take longer than the short ones for a call.
        const SilentProxy counting(socket, -1);
        const HostRun whole = runHost(report + QStringList{"--db", address(counting, {})}, folder.path());
        ASSERT_EQ(whole.exitCode, 0) << whole.errors.toStdString();
        packetsOfARun = counting.packets();
    }
    ASSERT_GT(packetsOfARun, 40);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", folder.path());
    env.insert("PLANT_COMMON_DATA", folder.filePath("common"));
    constexpr int kAtATime = 8;
    // The last packet is the client's good-bye, which waits for no answer.
    for (int first = 0; first < packetsOfARun - 1; first += kAtATime) {
        std::vector<std::unique_ptr<SilentProxy>> proxies;
        std::vector<std::unique_ptr<QProcess>> hosts;
        for (int packets = first; packets < std::min(first + kAtATime, packetsOfARun - 1); ++packets) {
            proxies.push_back(std::make_unique<SilentProxy>(socket, packets));
            auto& host = hosts.emplace_back(std::make_unique<QProcess>());
            host->setProcessEnvironment(env);
            const QString out = folder.filePath(QStringLiteral("%1.pdf").arg(packets));
            host->start(BIN_DIR "/plant-host",
                        report + QStringList{"--db", address(*proxies.back(), shortLimits), "--out", out});
        }
        for (std::size_t i = 0; i < hosts.size(); ++i) {
            const int packets = first + int(i);
            QProcess& host = *hosts[i];
            ASSERT_TRUE(host.waitForFinished(120000)) << "silent after " << packets << " packets: the run waits for good";
            const QString errors = QString::fromUtf8(host.readAllStandardError());
            const QString server = "postgresql://postgres@127.0.0.1:" + QString::number(proxies[i]->port()) + "/" + name;
            // A server's answer may come in more reads on a busy machine: this run held back only
            // its good-bye.
            if (host.exitCode() == 0 && proxies[i]->packets() <= packets + 1) continue;
            EXPECT_EQ(host.exitCode(), 1) << packets << " packets: " << errors.toStdString();
            EXPECT_TRUE((errors.contains("Cannot connect to the database server " + server + ": ") &&
                         errors.contains("(no answer within connect_timeout, 2 s)")) ||
                        errors.contains("The PostgreSQL server at " + server + " did not answer within 1 s (query_deadline)"))
                << packets << " packets: " << errors.toStdString();
            EXPECT_TRUE(host.readAllStandardOutput().isEmpty()) << packets << " packets";
            // A silence in the release comes after the document was whole: no half of one is left.
            QFile out(folder.filePath(QStringLiteral("%1.pdf").arg(packets)));
            if (out.open(QIODevice::ReadOnly))
                EXPECT_TRUE(out.readAll().trimmed().endsWith("%%EOF")) << packets << " packets: a half document";
        }
    }
}
