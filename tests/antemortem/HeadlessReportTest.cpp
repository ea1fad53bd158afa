// plant-host report: the merged ante-mortem document produced without any window, through the
// module's own code, on a seeded demo plant database.
#include "plantdb/PlantServer.h"
#include "plantdb/postgresql/ServerUri.h"
#include "tests/common/PdfText.h"
#include "tests/plantdb/TestPlantDatabase.h"
#include "tests/report/PdfText.h"
#include "tests/support/SecondUser.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// The demo data is seeded for this day and most runs ask for the next one, so the expected texts
// do not depend on the machine's clock.
const QDate kToday(2026, 12, 15);
const QString kTomorrow = QStringLiteral("16/12/2026");

// What a run left behind. Standard output is trimmed, since on success it holds a document's path
// and a line break; standard error is kept whole, to be searched for messages.
struct HostRun {
    int exitCode;
    QString output;
    QString errors;
};

class HeadlessReport : public ::testing::Test {
protected:
    // Seed 7 and the fixed day give every suite run the same data. The tests share it, so a test
    // that has to write rows works on a copy.
    static void SetUpTestSuite() { demo_ = new plantdb::test::TestPlantDatabase(7, kToday); }
    static void TearDownTestSuite() { delete demo_; }

    // QTemporaryDir tells a failure only through isValid(); without the check a test would go on
    // with unusable paths.
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    // The environment of a run: the test's temporary folder, the component not installed yet.
    QProcessEnvironment environment(const QString& dataHome = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temp_.path());
        env.insert("XDG_DATA_HOME", dataHome.isEmpty() ? temp_.filePath("data") : dataHome);
        return env;
    }
    static void start(QProcess& host, const QProcessEnvironment& env, const QStringList& arguments,
                      const QString& program = BIN_DIR "/plant-host") {
        host.setProcessEnvironment(env);
        // The clerk's language is Portuguese, whatever the machine's locale (a later --language wins):
        // the module's, the program's and the system's texts alike.
        host.start(program, QStringList{"report", "--db", demo_->location(), "--language", "1"} + arguments);
    }
    static HostRun finish(QProcess& host) {
        EXPECT_TRUE(host.waitForFinished(120000));
        return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(host.readAllStandardError())};
    }
    HostRun run(const QStringList& arguments, const QString& program = BIN_DIR "/plant-host",
                const QString& dataHome = {}) {
        QProcess host;
        start(host, environment(dataHome), arguments, program);
        return finish(host);
    }

    // A file that does not load gives null and a recorded failure but does not end the test, so
    // callers assert the result before using it.
    static std::unique_ptr<Poppler::Document> open(const QString& path) {
        auto document = Poppler::Document::load(path);
        EXPECT_TRUE(document) << path.toStdString();
        return document;
    }
    // Pages count from 0; the null rectangle asks Poppler for the text of the whole page.
    static QString pageText(Poppler::Document& d, int page) { return d.page(page)->text(QRectF()); }

    // The host program and the module in a folder of their own, without the PDF component
    // (neither on the library search path nor beside the host).
    static void deployWithoutComponent(const QTemporaryDir& deployment) {
        // An ASSERT leaves only the function it stands in. Callers wrap this one in
        // ASSERT_NO_FATAL_FAILURE so that an incomplete deployment ends their test too.
        for (const char* file : {"plant-host", "libD83171_EV2103.so", "libplantdb_server.so"})
            ASSERT_TRUE(QFile::copy(QString(BIN_DIR "/") + file, deployment.filePath(file))) << file;
        QFile::setPermissions(deployment.filePath("plant-host"), QFile::ExeOwner | QFile::ReadOwner);
    }
    // The only run folder in the temporary folder: the run's own.
    QString onlyRunFolder() const {
        // With no folder at all, value(0) gives an empty name instead of reading out of range; the
        // expectation on the count has then already failed.
        const QStringList folders = QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs);
        EXPECT_EQ(folders.size(), 1) << folders.join(' ').toStdString();
        return temp_.filePath(folders.value(0));
    }
    // The merged documents of every run folder below `folder`.
    static QStringList documentsIn(const QString& folder) {
        // The search goes by the merged document's name through all subfolders, because the rest
        // of a run folder's name is not known beforehand. The front and back files do not count.
        QStringList found;
        for (QDirIterator it(folder, {"AnteMortem.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            found << it.next();
        return found;
    }

    // A pointer, because the database is made and deleted by the suite's set-up and tear-down and
    // not when the program starts and ends.
    static inline plantdb::test::TestPlantDatabase* demo_ = nullptr;
    QTemporaryDir temp_;
};

TEST_F(HeadlessReport, MergesTheFrontPagesAndThenTheBackPage) {
    // The accent and the spaces check that a path survives the command line and comes back on
    // standard output unchanged.
    const QString out = temp_.filePath("saída com espaço.pdf");
    const HostRun r = run({"--date", kTomorrow, "--company", "0", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(r.output, out);
    auto merged = open(out);
    ASSERT_TRUE(merged);
    // The run's three files share a folder of the run's own in the temporary folder.
    const QString runFolder = onlyRunFolder();
    auto front = open(runFolder + "/relatorio.pdf");
    ASSERT_TRUE(front);
    // The back adds exactly one page: two front pages give a merged document of three, with the
    // back at index 2. The loop below therefore stays within the front pages.
    ASSERT_EQ(merged->numPages(), front->numPages() + 1);
    for (int page = 0; page < front->numPages(); ++page) {
        const QString text = pageText(*merged, page);
        EXPECT_TRUE(text.contains("COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 16/12/2026, O SEGUINTE ABATE:"))
            << "page " << page;
        // Both texts come from the same extraction, so equality shows that merging kept each
        // page's text and the pages' order.
        EXPECT_EQ(text.toStdString(), pageText(*front, page).toStdString());
    }
    EXPECT_TRUE(pageText(*merged, merged->numPages() - 1).contains("INSPEÇÃO \"ANTE MORTEM\""));
    EXPECT_TRUE(QFile::exists(runFolder + "/AnteMortem.pdf"));  // the document stays in the temporary folder
}

// The back page uses fonts of the front page, and the merged document embeds each of them
// once; the run's folder holds its three documents and nothing else.
TEST_F(HeadlessReport, TheMergedDocumentEmbedsEachFontOnce) {
    const HostRun r = run({"--date", kTomorrow});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString runFolder = onlyRunFolder();
    // Sorting makes the order predictable, and joining the names puts the whole list into a
    // failure's message.
    EXPECT_EQ(QDir(runFolder).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
              "AnteMortem.pdf relatorio.pdf verso.pdf");
    const QStringList faces = testsupport::embeddedFontFaces(r.output);
    QStringList distinct = faces;
    // removeDuplicates() returns how many entries it took out, so 0 means that no face was listed
    // twice; a list A, B, A would give 1.
    EXPECT_EQ(distinct.removeDuplicates(), 0) << "a font embedded more than once: " << faces.join(' ').toStdString();
    EXPECT_TRUE(faces.contains("LiberationSans-Bold")) << faces.join(' ').toStdString();
    // The back page must bring no face of its own: the merged list equals the front's, order
    // included, and each face of the back is found in it.
    EXPECT_EQ(testsupport::embeddedFontFaces(runFolder + "/relatorio.pdf").join(' ').toStdString(),
              faces.join(' ').toStdString());
    for (const QString& face : testsupport::embeddedFontFaces(runFolder + "/verso.pdf"))
        EXPECT_TRUE(faces.contains(face)) << face.toStdString();
}

// The lots of company 1 on the slaughter day in the report's order, worked out from the tables:
// destination priority first (lots without destination last), then lot number or sequence.
QStringList expectedSequences(const QString& database, const char* order) {
    // The order comes from a query written for the test and not from the module's, so a sorting
    // mistake there cannot slip into the expected value.
    plantdb::PlantConnection plant(database);
    QSqlQuery q(plant.db());
    // DA.PRIORIDADE IS NULL is false for a lot with a priority, and false sorts first: the
    // priorities 2, none, 1 come out as 1, 2, none. The last sort column is put into the text
    // because a column's name cannot be bound as a value. The literal date is kTomorrow in ISO
    // form.
    const bool ok = q.exec(QStringLiteral(
        "SELECT L.SEQUENCIA FROM VORTA_PEC.LOTE_ABATE L"
        " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
        " LEFT JOIN VORTA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE"
        " WHERE L.DATA = '2026-12-16' AND O.CODIGO_EMPRESA = 1"
        " ORDER BY DA.PRIORIDADE IS NULL, DA.PRIORIDADE, L.%1").arg(QLatin1String(order)));
    // After a failed query the loop below finds no row and the list stays empty.
    EXPECT_TRUE(ok) << q.lastError().text().toStdString();
    QStringList sequences;
    while (q.next()) sequences << q.value(0).toString();
    return sequences;
}

// The whole numbers printed in a column of the front pages' lot rows, page after page.
QStringList numbersInColumn(const pdftext::Document& document, int frontPages, double left, double right) {
    // The bounds `left` and `right` are millimetres from the left margin. The rows lie between
    // 6.35 + 62.4 = 68.75 mm and 297 - 6.35 - 47.6 = 243.05 mm. A word counts when its centre is
    // inside and it consists of digits alone, so names, times with a colon and the headings drop
    // out.
    constexpr double margin = 6.35, rowsTop = margin + 62.4, rowsBottom = 297 - margin - 47.6;
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d+$"));
    QStringList numbers;
    for (int page = 0; page < frontPages; ++page)
        for (const pdftext::Word& w : document.pages[page]) {
            const QPointF centre = w.mm.center();
            if (centre.x() > margin + left && centre.x() < margin + right && centre.y() > rowsTop &&
                centre.y() < rowsBottom && wholeNumber.match(w.text).hasMatch())
                numbers << w.text;
        }
    return numbers;
}

TEST_F(HeadlessReport, OneCompanyInBothOrdersWithAndWithoutTravelTimes) {
    // Two runs cover both orders and both travel time settings, though not each combination.
    // `order` is the word for the command line, `column` the column that the expected list is
    // sorted by.
    const struct {
        const char* order;
        const char* column;
        bool hideTravelTime;
    } cases[] = {{"lot", "NUMERO_LOTE", true}, {"sequence", "SEQUENCIA", false}};
    // If both orders gave the same list, a run that ignored --order would pass.
    ASSERT_NE(expectedSequences(demo_->location(), "NUMERO_LOTE"), expectedSequences(demo_->location(), "SEQUENCIA"))
        << "the demo day must tell the two orders apart";
    for (const auto& c : cases) {
        QStringList arguments{"--date", kTomorrow, "--company", "1", "--order", c.order};
        if (c.hideTravelTime) arguments << "--hide-travel-time";
        const HostRun r = run(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // Each run its own folder in the temporary folder.
        const QFileInfo document(r.output);
        EXPECT_EQ(document.fileName().toStdString(), "AnteMortem.pdf");
        EXPECT_TRUE(document.absoluteDir().dirName().startsWith("AnteMortem-")) << r.output.toStdString();
        // absolutePath() of the document is its run folder; the parent of that has to be the
        // folder given as TMPDIR.
        EXPECT_EQ(QFileInfo(document.absolutePath()).absolutePath(), temp_.path());
        const pdftext::Document merged = pdftext::read(r.output);
        // The last page is the back page and has no lot rows. A document without pages would give
        // -1 here, which the next assertion stops.
        const int frontPages = int(merged.pages.size()) - 1;
        ASSERT_GE(frontPages, 1);
        const QStringList sequences = expectedSequences(demo_->location(), c.column);
        // The first 7.4 mm of a row hold the lot's sequence whichever order was asked for, so
        // reading that column down the pages gives the order of the rows.
        EXPECT_EQ(numbersInColumn(merged, frontPages, 0.0, 7.4).join(u' ').toStdString(),
                  sequences.join(u' ').toStdString())
            << c.order;
        const QStringList travelTimes = numbersInColumn(merged, frontPages, 149.5, 158.2);
        if (c.hideTravelTime) {
            EXPECT_TRUE(travelTimes.isEmpty()) << travelTimes.join(u' ').toStdString();
        } else {
            // One number for each lot. The values are not compared, since the test does not work
            // them out.
            EXPECT_EQ(travelTimes.size(), sequences.size());
        }
        for (int page = 0; page < frontPages; ++page)  // the heading stays either way
            EXPECT_TRUE(merged.pageText(page).contains(QStringLiteral("Viag"))) << c.order << " page " << page;
    }
}

// A firm of the plant as the plant's tables name it.
struct Firm {
    QString code, location, sif;
};

// The firm of each lot of the slaughter day, worked out from the plant's tables alone: the lot's
// order names the company. A lot is told by its sequence and each of its transit certificates.
struct FirmsOfTheDay {
    QMap<QString, Firm> firms;                      // by code
    QMap<QPair<QString, QString>, QSet<QString>> lotFirms;  // (sequence, certificate) -> firm codes
    QMap<QString, int> lotsOfFirm;                  // lots with heads, by firm code
};

FirmsOfTheDay firmsOfTheDay(const QString& database, const QDate& slaughter) {
    const QString dayIs = QStringLiteral(" WHERE L.DATA = '%1'").arg(slaughter.toString(Qt::ISODate));
    plantdb::PlantConnection plant(database);
    QSqlQuery q(plant.db());
    FirmsOfTheDay day;
    EXPECT_TRUE(q.exec("SELECT CODIGO_EMPRESA, CIDADE || '/' || UF, SIF FROM VORTA_FIS.EMPRESA"))
        << q.lastError().text().toStdString();
    while (q.next()) day.firms.insert(q.value(0).toString(), {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    EXPECT_TRUE(q.exec(
        "SELECT DISTINCT O.CODIGO_EMPRESA, L.SEQUENCIA, G.NUMERO || '-' || G.SERIE FROM VORTA_PEC.LOTE_ABATE L"
        " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
        " JOIN VORTA_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
        " JOIN VORTA_PEC.GTA_RECEBIMENTO G ON G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO" + dayIs))
        << q.lastError().text().toStdString();
    while (q.next()) day.lotFirms[{q.value(1).toString(), q.value(2).toString()}].insert(q.value(0).toString());
    EXPECT_TRUE(q.exec(
        "SELECT O.CODIGO_EMPRESA, COUNT(DISTINCT L.ID_LOTE_ABATE) FROM VORTA_PEC.LOTE_ABATE L"
        " JOIN VORTA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
        " JOIN VORTA_PEC.LOTE_ABATE_CURRAL C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE" + dayIs +
        " AND C.QUANTIDADE + C.QUANTIDADE_MORTO + C.QUANTIDADE_REJEITADO + C.QUANTIDADE_EMERGENCIA > 0"
        " GROUP BY O.CODIGO_EMPRESA"))
        << q.lastError().text().toStdString();
    while (q.next()) day.lotsOfFirm.insert(q.value(0).toString(), q.value(1).toInt());
    return day;
}

// The words of a page inside a box of the page's printable area (mm from its top-left corner),
// left to right on each line, top line first.
QStringList wordsIn(const std::vector<pdftext::Word>& page, const QRectF& box) {
    constexpr double margin = 6.35;
    std::vector<const pdftext::Word*> inside;
    for (const pdftext::Word& w : page)
        if (box.translated(margin, margin).contains(w.mm.center())) inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [](const pdftext::Word* a, const pdftext::Word* b) {
        return std::abs(a->mm.top() - b->mm.top()) > 0.5 ? a->mm.top() < b->mm.top() : a->mm.left() < b->mm.left();
    });
    QStringList texts;
    for (const pdftext::Word* w : inside) texts << w->text;
    return texts;
}

// All companies: every page is one firm's, and names the firm, location and SIF of each lot on
// it; each firm's pages are numbered from 1 and end with the firm's own totals.
TEST_F(HeadlessReport, AllCompaniesPutEachFirmsLotsUnderItsOwnHeader) {
    // A day when one firm fills several pages.
    const QDate slaughter(2026, 12, 20);
    const FirmsOfTheDay day = firmsOfTheDay(demo_->location(), slaughter);
    ASSERT_GE(day.lotsOfFirm.size(), 2) << "the demo day must have lots of several firms";
    const HostRun r = run({"--date", slaughter.toString("dd/MM/yyyy"), "--company", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const pdftext::Document merged = pdftext::read(r.output);
    const int frontPages = int(merged.pages.size()) - 1;
    constexpr double rowsTop = 62.4, rowsBottom = 297 - 2 * 6.35 - 47.6;
    static const QRegularExpression certificate(QStringLiteral("^(\\d+-\\w+),?$"));
    QMap<QString, int> lotsSeen, headsOfFirm;
    QMap<QString, QList<int>> totalsOfFirm;
    QStringList firmsInOrder;
    int pageOfFirm = 0;
    for (int page = 0; page < frontPages; ++page) {
        const std::vector<pdftext::Word>& words = merged.pages[size_t(page)];
        const QString firm = wordsIn(words, {10.0, 21.1, 78.1, 3.4}).value(0);
        ASSERT_TRUE(day.firms.contains(firm)) << "page " << page + 1 << " names firm '" << firm.toStdString() << "'";
        EXPECT_EQ(wordsIn(words, {16.4, 24.8, 36.5, 3.4}).join(' ').toStdString(), day.firms[firm].location.toStdString())
            << "page " << page + 1;
        EXPECT_EQ(wordsIn(words, {158.2, 21.9, 38.6, 5.0}).join(' ').toStdString(), day.firms[firm].sif.toStdString())
            << "page " << page + 1;
        if (firmsInOrder.isEmpty() || firmsInOrder.last() != firm) {
            EXPECT_FALSE(firmsInOrder.contains(firm)) << "firm " << firm.toStdString() << " comes back on page " << page + 1;
            firmsInOrder << firm;
            pageOfFirm = 0;
        }
        EXPECT_EQ(wordsIn(words, {194.0, rowsBottom + 43.1, 3.3, 4.0}).join(' ').toStdString(),
                  std::to_string(++pageOfFirm))
            << "page " << page + 1;
        // Each lot row: its sequence in the lot column and its first certificate on the same line.
        for (const pdftext::Word& sequence : words) {
            const QPointF centre = sequence.mm.center() - QPointF(6.35, 6.35);
            if (centre.x() >= 7.4 || centre.y() <= rowsTop || centre.y() >= rowsBottom || sequence.text.toInt() <= 0)
                continue;
            const QStringList cell = wordsIn(words, {158.2, sequence.mm.top() - 6.35 - 0.5, 39.1, 2.5});
            const QString first = cell.filter(certificate).value(0).remove(u',');
            QStringList firms = day.lotFirms.value({sequence.text, first}).values();
            firms.sort();
            EXPECT_EQ(firms.join(',').toStdString(), firm.toStdString())
                << "page " << page + 1 << ", lot " << sequence.text.toStdString() << " with " << first.toStdString();
            ++lotsSeen[firm];
            const double line = sequence.mm.top() - 6.35 - 0.5;
            for (const QRectF& heads : {QRectF(30.7, line, 11.1, 2.5), QRectF(41.8, line, 10.3, 2.5)})
                headsOfFirm[firm] += wordsIn(words, heads).value(0).toInt();
        }
        // The firm's totals, once, after its last lot.
        for (const QRectF& caption : merged.find(page, "TOTAL GERAL PROGRAMADO PARA O ABATE")) {
            totalsOfFirm[firm] << wordsIn(words, {184.4, caption.top() - 6.35 - 0.5, 12.9, 3.5}).value(0).toInt();
            EXPECT_TRUE(page + 1 == frontPages || wordsIn(merged.pages[size_t(page) + 1], {10.0, 21.1, 78.1, 3.4}).value(0) != firm)
                << "totals before the firm's last page, page " << page + 1;
        }
    }
    for (const QString& firm : firmsInOrder)
        EXPECT_EQ(totalsOfFirm.value(firm), QList<int>{headsOfFirm.value(firm)}) << "firm " << firm.toStdString();
    EXPECT_EQ(firmsInOrder, QStringList(day.lotsOfFirm.keys())) << "firms by code, each once";
    EXPECT_EQ(lotsSeen, day.lotsOfFirm);
}

TEST_F(HeadlessReport, TheReportsWarningsAndBadDatesEndTheRunWithTheirMessage) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // A date that is no date is a fault of the command line, told before the module loads.
    const Case cases[] = {
        {{"--date", "16/12/1990"}, 1, "Não existem dados a serem exibidos para a data informada."},
        {{"--date", "16/12/1990", "--company", "1"}, 1, "Não existem dados a serem exibidos para a data informada."},
        // A code that names no company is told as such, not blamed on the date.
        {{"--date", kTomorrow, "--company", "999999"}, 1, "Não existe empresa com o código 999999."},
        {{"--date", kTomorrow, "--company", "-3"}, 1, "Não existe empresa com o código -3."},
        {{"--date", kTomorrow, "--company", "1.5"}, 1, "Não existe empresa com o código 1.5."},
        {{"--date", kTomorrow, "--company", "1e308"}, 1, "Não existe empresa com o código 1e+308."},
        {{"--date", "31/02/2026"}, 2, "'31/02/2026' não é uma data válida: --date aceita dd/mm/aaaa"},
        {{"--date=16/12/"}, 2, "não é uma data válida: --date aceita dd/mm/aaaa"},
    };
    for (const Case& c : cases) {
        const HostRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.message))) << r.errors.toStdString();
        EXPECT_TRUE(documentsIn(temp_.path()).isEmpty());
    }
}

// With the report's categories on, each step logs its time, the PDF files their pages; the
// progress lines tell the steps as the window would. No setting's value is ever logged.
TEST_F(HeadlessReport, TheStepsAreLoggedWithTheirTimesAndNoSecret) {
    QProcessEnvironment env = environment();
    env.insert("QT_LOGGING_RULES", "plant.*.debug=true");
    // Recognisable marker values. Both begin with the same word, so the single search at the end
    // of the test finds either of them.
    env.insert("PLANT_HOST_DB_PASSWORD", "segredo-do-banco");
    env.insert("PLANT_DB_ROLE_PASSWORD", "segredo-do-papel");
    QProcess host;
    // This --language follows the one that start() puts in and wins, so the progress lines are
    // expected in English.
    start(host, env, {"--date", kTomorrow, "--language", "3", "--progress"});
    const HostRun r = finish(host);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The third word of a step's line is its name: "plant.report: step query" gives "query".
    // Comparing whole lists checks the order of the steps and that none is logged twice.
    QStringList steps;
    for (const QString& line : r.errors.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith("plant.report: step ")) steps << line.section(u' ', 2, 2);
    EXPECT_EQ(steps, (QStringList{"query", "front", "back", "merge"})) << r.errors.toStdString();
    // Just the fixed beginnings are searched for, since the times and paths after them differ
    // between runs.
    for (const char* line : {"plant.report: run took ", "plant.pdf: wrote ", "plant.pdf: merged 2 documents into ",
                             "plant.db: query ran in ", "plant.progress: Reading the day's lots... 0 pages so far, ",
                             "plant.progress: Merging the pages... "})
        EXPECT_TRUE(r.errors.contains(line)) << line << "\n" << r.errors.toStdString();
    EXPECT_FALSE(r.errors.contains("segredo"));
}

TEST_F(HeadlessReport, UnwritableTemporaryFolderIsAClearError) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The folder is named but not created. The error has to repeat its name, so that a reader can
    // tell which setting is meant.
    env.insert("TMPDIR", temp_.filePath("missing-folder"));
    host.setProcessEnvironment(env);
    host.start(BIN_DIR "/plant-host", {"report", "--db", demo_->location(), "--date", kTomorrow});
    ASSERT_TRUE(host.waitForFinished(120000));
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("missing-folder"));
}

// A temporary folder that cannot be made is named in the run's language: the user's locale's
// (English under C.UTF-8) or the one --language names.
TEST_F(HeadlessReport, TheTemporaryFolderIsNamedInTheRunsLanguage) {
    const QString missing = temp_.filePath("missing-folder");
    struct Case {
        QStringList language;
        QString message;
    };
    const Case cases[] = {
        {{}, "plant-host: Could not create a folder in " + missing + ": "},
        {{"--language", "2"}, "plant-host: No fue posible crear una carpeta en " + missing + ": "},
        {{"--language", "1"}, "plant-host: Não foi possível criar uma pasta em " + missing + ": "},
    };
    for (const Case& c : cases) {
        QProcessEnvironment env = environment();
        env.insert("TMPDIR", missing);
        env.insert("LC_ALL", "C.UTF-8");
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(BIN_DIR "/plant-host", QStringList{"report", "--db", demo_->location(), "--date", kTomorrow} + c.language);
        const HostRun r = finish(host);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.startsWith(c.message)) << r.errors.toStdString();
    }
}

// Without HOME (a service, env -i) the account's home folder holds the temporary folder; for an
// account without one the message says what to set, and no folder below the root is tried.
TEST_F(HeadlessReport, WithoutHomeOrAnAccountsHomeTheMessageSaysWhatToSet) {
    if (const QString why = testsupport::secondUserUnavailable(BIN_DIR "/plant-host"); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString folder = temp_.filePath("base");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(temp_.path()).constData(), 0755), 0);
    const QStringList files = plantdb::databaseFiles(demo_->location());
    for (int i = 0; i < files.size(); ++i) {
        const QString copy = plantdb::databaseFiles(folder + "/plant.db")[i];
        ASSERT_TRUE(QFile::copy(files[i], copy));
        ASSERT_EQ(::chown(QFile::encodeName(copy).constData(), 43210, 43210), 0);
    }
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 43210, 43210), 0);
    QProcessEnvironment env = environment();
    for (const char* name : {"HOME", "TMPDIR", "XDG_CACHE_HOME"}) env.remove(name);
    env.insert("LC_ALL", "C.UTF-8");
    QProcess host;
    host.setProcessEnvironment(env);
    // uid 43210 has no account entry, so no home folder.
    host.start("setpriv", testsupport::asSecondUser(BIN_DIR "/plant-host", {"report", "--db", folder + "/plant.db", "--date", kTomorrow}));
    const HostRun r = finish(host);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors.toStdString(), "plant-host: There is no folder for the temporary files: set TMPDIR or HOME\n");
}

TEST_F(HeadlessReport, MissingMergeComponentFailsWithoutOfferingAnEarlierDocument) {
    QTemporaryDir deployment;
    ASSERT_NO_FATAL_FAILURE(deployWithoutComponent(deployment));
    // Lies directly in the temporary folder under the merged document's name, where a host that
    // looked for any finished document could pick it up.
    QFile stale(temp_.filePath("AnteMortem.pdf"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("%PDF-1.4 an earlier run's document");
    stale.close();

    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("common"));
    EXPECT_EQ(r.exitCode, 1);
    // Standard output is for the path of a finished document, so a failed run has to leave it
    // empty; a caller would take whatever stands there for its document.
    EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    EXPECT_FALSE(r.errors.isEmpty());
}

// The component is missing and cannot be installed either: the user's data folder cannot hold
// a folder. The clerk's message to call IT comes first, then the merge's own error.
TEST_F(HeadlessReport, AComponentThatCannotBeInstalledAsksForIT) {
    QTemporaryDir deployment;
    ASSERT_NO_FATAL_FAILURE(deployWithoutComponent(deployment));
    QFile blocking(deployment.filePath("data"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();

    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("data/dados"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    const QString message = QStringLiteral(
        "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. \n"
        "The PDF component PDFSplitMerge (libPDFSplitMerge.so) is not available");
    EXPECT_TRUE(r.errors.contains(message)) << r.errors.toStdString();
}

TEST_F(HeadlessReport, RunsAtTheSameTimeEachDeliverTheirOwnDay) {
    // Six processes with one temporary folder, each for another day and with its own output.
    const int days = 6;
    // Held by pointer, because a QProcess can be neither copied nor moved into a vector.
    std::vector<std::unique_ptr<QProcess>> hosts;
    for (int i = 0; i < days; ++i) {
        hosts.push_back(std::make_unique<QProcess>());
        // All are started before the first is waited for, so that they overlap. The index runs
        // from 0 to 5, which gives the days 16/12 to 21/12/2026 and the files day0.pdf to
        // day5.pdf.
        start(*hosts.back(), environment(),
              {"--date", kToday.addDays(1 + i).toString("dd/MM/yyyy"), "--out", temp_.filePath(QString("day%1.pdf").arg(i))});
    }
    for (int i = 0; i < days; ++i) {
        const HostRun r = finish(*hosts[i]);
        const QString day = kToday.addDays(1 + i).toString("dd/MM/yyyy");
        ASSERT_EQ(r.exitCode, 0) << day.toStdString() << ": " << r.errors.toStdString();
        auto document = open(r.output);
        ASSERT_TRUE(document);
        // The day printed on the first page shows whose data the file holds; pages taken from a
        // neighbour's run would carry another date.
        EXPECT_TRUE(pageText(*document, 0).contains("PARA O DIA " + day + ",")) << day.toStdString();
    }
    // A successful run keeps its folder, so six have to remain; fewer would mean that two runs had
    // shared one.
    EXPECT_EQ(QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs).size(), days);
}

TEST_F(HeadlessReport, WithoutTmpdirTheFolderIsTheUsersOwnAndPrivate) {
    QTemporaryDir home;
    QProcessEnvironment env = environment();
    // With both variables gone, the cache folder has to be derived from HOME. That is a throwaway
    // folder here, so the cache of whoever runs the tests is not touched.
    env.remove("TMPDIR");
    env.remove("XDG_CACHE_HOME");
    env.insert("HOME", home.path());
    // Anyone may leave files of the report's names in the shared folder: they are not in the way.
    QProcess host;
    start(host, env, {"--date", kTomorrow});
    const HostRun r = finish(host);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    const QString base = home.filePath(".cache/tmp");
    EXPECT_EQ(QFileInfo(QFileInfo(r.output).absolutePath()).absolutePath(), base) << r.output.toStdString();
    // Owner rights alone, the equivalent of mode 0700.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Qt reports the current user's rights in bits of their own beside the owner's. Those are
    // masked out, and what is left must be exactly the owner's three: a single right for the group
    // or for others makes the values differ.
    for (const QString& folder : {base, QFileInfo(r.output).absolutePath()})
        EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  ownerOnly)
            << folder.toStdString();
}

TEST_F(HeadlessReport, OldRunFoldersAndLeftoversOfKilledRunsAreRemovedByAge) {
    // A run killed while merging leaves its temporary merge file; a run of an hour ago its document.
    const QString killed = temp_.filePath("AnteMortem-k1ll3d");
    const QString recent = temp_.filePath("AnteMortem-r3c3nt");
    const QString other = temp_.filePath("Outro-0ld0ld");
    for (const QString& folder : {killed, recent, other}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile leftover(folder + "/.AnteMortem.pdf.abcdefgh.tmp");
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write(QByteArray(1 << 20, 'x'));
    }
    // Sets the time of the folder itself. It has to run after the leftovers are written, because
    // creating a file in a folder renews the folder's modification time.
    const auto age = [](const QString& folder, int hours) {
        const std::time_t when = std::time(nullptr) - hours * 3600;
        const struct utimbuf times {when, when};
        ASSERT_EQ(::utime(QFile::encodeName(folder).constData(), &times), 0);
    };
    age(killed, 25);
    age(recent, 1);
    age(other, 48);
    const HostRun r = run({"--date", kTomorrow});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The folder was not empty, so its disappearance shows that its content was removed with it.
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(recent + "/.AnteMortem.pdf.abcdefgh.tmp"));
    EXPECT_TRUE(QFileInfo::exists(other));  // not a folder of the report's runs
    EXPECT_TRUE(QFileInfo::exists(r.output));
}

TEST_F(HeadlessReport, PathsMayHoldAnyCharacter) {
    // A bar was once the separator of the merge component's list of inputs.
    const QString folder = temp_.filePath("pasta|com barra");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcessEnvironment env = environment();
    env.insert("TMPDIR", folder);
    QProcess host;
    start(host, env, {"--date", kTomorrow});
    const HostRun r = finish(host);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(r.output.startsWith(folder + "/AnteMortem-")) << r.output.toStdString();
    auto document = open(r.output);
    ASSERT_TRUE(document);
    // At least one front page and the back page, so both inputs reached the merge with their paths
    // intact.
    EXPECT_GE(document->numPages(), 2);
}

TEST_F(HeadlessReport, FileNamesKeepTheirBytes) {
    // "café.pdf" in Latin-1: not valid UTF-8. The shell hands the bytes over unchanged.
    const QByteArray out = QFile::encodeName(temp_.path()) + "/caf\xe9.pdf";
    QProcess host;
    host.setProcessEnvironment(environment());
    // QProcess takes its arguments as QString, so the byte is made by printf in a shell: octal 351
    // is 3*64 + 5*8 + 1 = 233, or 0xE9. `exec` replaces the shell with the host, so the exit code
    // and the output are the host's own. The arguments after the script become $0 the program, $1
    // the database, $2 the date and $3 the folder.
    host.start("/bin/sh", {"-c", "exec \"$0\" report --db \"$1\" --date \"$2\" --out \"$(printf '%s/caf\\351.pdf' \"$3\")\"",
                           BIN_DIR "/plant-host", demo_->location(), kTomorrow, temp_.path()});
    ASSERT_TRUE(host.waitForFinished(120000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    // The raw bytes are compared, line break included; finish() would decode and trim them.
    EXPECT_EQ(host.readAllStandardOutput().toStdString(), (out + "\n").toStdString());
    struct stat written {};
    EXPECT_EQ(::stat(out.constData(), &written), 0);
    // A low bound that rules out an empty file or a bare header.
    EXPECT_GT(written.st_size, 1000);
    // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. A file of this name
    // would mean that the path had passed through a lossy conversion.
    EXPECT_NE(::access((QFile::encodeName(temp_.path()) + "/caf\xef\xbf\xbd.pdf").constData(), F_OK), 0);
}

TEST_F(HeadlessReport, OutputGoesOnlyToARegularFile) {
    const QString document = temp_.filePath("documento.pdf");
    QFile previous(document);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("%PDF-1.4 the earlier document");
    previous.close();
    const QString link = temp_.filePath("atalho.pdf");
    ASSERT_TRUE(QFile::link(document, link));
    const QString linkToDevice = temp_.filePath("dispositivo.pdf");
    ASSERT_TRUE(QFile::link("/dev/null", linkToDevice));
    const QString fifo = temp_.filePath("fila.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = temp_.filePath("pasta.pdf");
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        QString out;
        const char* message;
    };
    const Case refused[] = {
        {"/dev/null", "não é um arquivo comum"},
        {linkToDevice, "não é um arquivo comum"},
        {fifo, "não é um arquivo comum"},
        {folder, "é uma pasta"},
        {demo_->location() + ".vorta", "é um arquivo do banco de dados do frigorífico"},
        {temp_.filePath("sem-pasta/documento.pdf"), "Arquivo ou diretório inexistente"},
    };
    for (const Case& c : refused) {
        const HostRun r = run({"--date", kTomorrow, "--out", c.out});
        EXPECT_EQ(r.exitCode, 1) << c.out.toStdString();
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
    }
    struct stat device {};
    ASSERT_EQ(::stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());

    // A symbolic link is followed: the file it names gets the document, the link stays.
    const HostRun r = run({"--date", kTomorrow, "--out", link});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    auto merged = open(document);
    ASSERT_TRUE(merged);
    EXPECT_GE(merged->numPages(), 2);
}

// Links in a folder everyone may write (mode 1777 as /tmp, or 0777): another user's link is not
// followed, whatever the system's fs.protected_symlinks says; the user's own link is, also to a
// file not there yet, which the document then becomes.
TEST_F(HeadlessReport, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root";
    constexpr uid_t kOther = 43210;
    ASSERT_EQ(::chmod(QFile::encodeName(temp_.path()).constData(), 0711), 0);
    const QString own = temp_.filePath("proprios");
    ASSERT_TRUE(QDir().mkpath(own));
    const QString important = own + "/importante.txt";
    QFile file(important);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's own notes");
    file.close();
    // The other user plants links as that user, by the system's own tool.
    const auto plantAsOther = [&](const QString& target, const QString& link) {
        ASSERT_EQ(QProcess::execute("setpriv", {"--reuid=" + QString::number(kOther), "--regid=" + QString::number(kOther),
                                                "--clear-groups", "ln", "-s", target, link}),
                  0)
            << link.toStdString();
    };
    for (const mode_t mode : {mode_t(01777), mode_t(0777)}) {
        const QString shared = temp_.filePath(QStringLiteral("compartilhada-%1").arg(mode, 0, 8));
        ASSERT_TRUE(QDir().mkpath(shared));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), mode), 0);
        plantAsOther(important, shared + "/relatorio.pdf");
        plantAsOther(own + "/novo.pdf", shared + "/novo.pdf");
        plantAsOther(own, shared + "/pasta");
        for (const QString& out : {shared + "/relatorio.pdf", shared + "/novo.pdf", shared + "/pasta/importante.txt"}) {
            const HostRun r = run({"--date", kTomorrow, "--out", out});
            EXPECT_EQ(r.exitCode, 1) << out.toStdString();
            EXPECT_TRUE(r.errors.contains("symbolic link of another user in the shared folder " + shared))
                << out.toStdString() << ": " << r.errors.toStdString();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), "the user's own notes");
        file.close();
        EXPECT_FALSE(QFileInfo::exists(own + "/novo.pdf"));

        // The user's own link to a file not there yet: the document is made where it points.
        const QString mine = own + QStringLiteral("/meu-%1.pdf").arg(mode, 0, 8);
        ASSERT_TRUE(QFile::link(mine, shared + "/meu.pdf"));
        const HostRun r = run({"--date", kTomorrow, "--out", shared + "/meu.pdf"});
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_TRUE(QFileInfo(shared + "/meu.pdf").isSymLink());
        auto document = open(mine);
        ASSERT_TRUE(document);
        EXPECT_GE(document->numPages(), 2);
    }
}

// Whether a process of this machine that aborts leaves a core file in its folder (not when the
// system hands core dumps to a program, or forbids them).
bool coreFilesAreWritten(const QString& folder) {
    QProcess control;
    control.setWorkingDirectory(folder);
    control.start("/bin/sh", {"-c", "ulimit -c unlimited && kill -ABRT $$"});
    control.waitForFinished();
    const QStringList cores = QDir(folder).entryList({"core*"}, QDir::Files);
    for (const QString& core : cores) QFile::remove(folder + "/" + core);
    return !cores.isEmpty();
}

// A run that holds a password leaves no core dump, whatever the limits it was started with.
TEST_F(HeadlessReport, ARunHoldingAPasswordLeavesNoCoreDump) {
    const QString folder = temp_.filePath("trabalho");
    ASSERT_TRUE(QDir().mkpath(folder));
    if (!coreFilesAreWritten(folder)) GTEST_SKIP() << "this system writes no core files into the working folder";
    QProcessEnvironment env = environment();
    env.insert("PLANT_HOST_DB_PASSWORD", "S3cretPW");
    QProcess host;
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(folder);
    host.start("/bin/sh", {"-c", "ulimit -c unlimited && exec \"$0\" \"$@\"", BIN_DIR "/plant-host", "report", "--db",
                           demo_->location(), "--date", kTomorrow, "--cycles", "100000"});
    // Ended once the first document is out: the password is in use.
    ASSERT_TRUE(host.waitForReadyRead(60000)) << host.readAllStandardError().toStdString();
    ::kill(pid_t(host.processId()), SIGABRT);
    ASSERT_TRUE(host.waitForFinished(60000));
    EXPECT_EQ(host.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(QDir(folder).entryList({"core*"}, QDir::Files), QStringList());
}

// Each cycle also tells how long it took when asked (the server benchmark reads these lines).
TEST_F(HeadlessReport, EachOfThreeCyclesInOneProcessWritesTheDocument) {
    const QString out = temp_.filePath("ciclos.pdf");
    QProcessEnvironment env = environment();
    env.insert("QT_LOGGING_RULES", "plant.host.debug=true");
    QProcess host;
    start(host, env, {"--date", kTomorrow, "--out", out, "--cycles", "3"});
    const HostRun r = finish(host);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    // The path is printed once for each cycle, even though the three cycles write the same file.
    EXPECT_EQ(r.output, QStringList({out, out, out}).join('\n'));
    // Anchored at both ends of a line by the multiline option, with exactly three decimals, as in
    // "plant.host: cycle 2 took 12.345 ms". The second group captures the cycle's digit and stays
    // empty on the line about opening the database.
    const QRegularExpression timed(R"(^plant\.host: (opened the database in|cycle (\d) took) \d+\.\d{3} ms$)",
                                   QRegularExpression::MultilineOption);
    QStringList told;
    for (auto line = timed.globalMatch(r.errors); line.hasNext();) {
        const QRegularExpressionMatch m = line.next();
        told << (m.captured(2).isEmpty() ? QStringLiteral("open") : m.captured(2));
    }
    // One "open" ahead of the three cycles: the process opens the database once and uses it for
    // all of them.
    EXPECT_EQ(told, QStringList({"open", "1", "2", "3"})) << r.errors.toStdString();
    auto merged = open(out);
    ASSERT_TRUE(merged);
    EXPECT_GE(merged->numPages(), 2);
}

TEST_F(HeadlessReport, NeedsNoScreen) {
    // A local and a network form of a display name, with a number that no X server is expected to
    // use. Naming the xcb platform means that a host which followed the environment would try to
    // connect.
    for (const char* display : {":979", "127.0.0.1:979"}) {
        QProcessEnvironment env = environment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess host;
        start(host, env, {"--date", kTomorrow});
        const HostRun r = finish(host);
        // Qt aborts the process when its platform plugin cannot start, which shows as a crash and
        // not as an exit code; hence this check besides the exit code.
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << display;
        ASSERT_EQ(r.exitCode, 0) << display << ": " << r.errors.toStdString();
        EXPECT_TRUE(QFileInfo(r.output).isFile()) << r.output.toStdString();
    }
}

TEST_F(HeadlessReport, APathThatCannotBePrintedIsAFailure) {
    QProcess host;
    host.setStandardOutputFile("/dev/full");  // every write: "No space left on device"
    start(host, environment(), {"--date", kTomorrow});
    const HostRun r = finish(host);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains("não foi possível escrever o caminho do documento na saída padrão: "
                                  "Não há espaço disponível no dispositivo"))
        << r.errors.toStdString();
}

TEST_F(HeadlessReport, OutputNeverTouchesTheDatabaseOrItsLogs) {
    // A copy of the demo database that another clerk's writer holds open with committed rows
    // still in the write-ahead logs.
    const QString folder = temp_.filePath("base");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + "/plant.db";
    const QStringList files = plantdb::databaseFiles(demo_->location());
    for (int i = 0; i < files.size(); ++i)
        ASSERT_TRUE(QFile::copy(files[i], plantdb::databaseFiles(database)[i])) << files[i].toStdString();
    auto writer = std::make_unique<plantdb::PlantConnection>(database);
    QSqlQuery q(writer->db());
    ASSERT_TRUE(q.exec("create table vorta.escrita_de_outro (n integer)")) << q.lastError().text().toStdString();
    ASSERT_TRUE(writer->db().transaction());
    q.prepare("insert into vorta.escrita_de_outro values (?)");
    for (int n = 0; n < 1000; ++n) {
        q.addBindValue(n);
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(writer->db().commit());
    ASSERT_TRUE(QFileInfo::exists(database + ".vorta-wal"));

    QStringList refused;
    for (const QString& file : plantdb::databaseFiles(database))
        for (const char* log : {"", "-wal", "-shm", "-journal"}) refused << file + log;
    // Links to a log, one that exists and one that does not yet, and a linked folder.
    const QString symbolic = temp_.filePath("log.pdf"), hard = temp_.filePath("hard.pdf"),
                  dangling = temp_.filePath("journal.pdf"), linkedFolder = temp_.filePath("alias");
    ASSERT_TRUE(QFile::link(database + ".vorta-wal", symbolic));
    ASSERT_EQ(::link(QFile::encodeName(database + ".vorta-shm").constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(database + ".vorta_pec-journal", dangling));
    ASSERT_TRUE(QFile::link(folder, linkedFolder));
    refused << symbolic << hard << dangling << linkedFolder + "/plant.db.vorta-journal" << database + "-mj0A1B2C3D";
    // The same files named relatively to the working folder (the database's own folder) or with
    // extra parts.
    refused << "plant.db" << "./plant.db.vorta_pec" << "../base/plant.db.vorta-wal" << folder + "//plant.db.vorta_fis"
            << folder + "/./plant.db.vorta_ven-shm" << linkedFolder + "/../base/plant.db";

    // Whatever driver the environment names, and however the database itself is named.
    struct Setting {
        const char* driver;
        const char* name;  // PLANT_HOST_DB_NAME
    };
    const Setting settings[] = {{nullptr, nullptr}, {"QSQLITE", nullptr}, {"QPSQL", nullptr}, {"QOCI", "plant.db"}};
    const QString databaseNames[] = {database, "plant.db", linkedFolder + "/plant.db"};
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const Setting& setting : settings) {
        QProcessEnvironment env = environment();
        if (setting.driver) env.insert("PLANT_HOST_DB_DRIVER", setting.driver);
        if (setting.name) env.insert("PLANT_HOST_DB_NAME", setting.name);
        for (const QString& name : databaseNames) {
            const QString db = setting.name ? QStringLiteral("elsewhere.db") : name;
            for (const QString& out : refused) {
                QProcess host;
                host.setProcessEnvironment(env);
                host.setWorkingDirectory(folder);
                host.start(BIN_DIR "/plant-host", {"report", "--db", db, "--date", kTomorrow, "--out", out});
                const HostRun r = finish(host);
                const std::string where = std::string(setting.driver ? setting.driver : "no driver") + ", --db " +
                                          db.toStdString() + ", --out " + out.toStdString();
                EXPECT_EQ(r.exitCode, 1) << where;
                EXPECT_TRUE(r.errors.contains("is a file of the plant database")) << where << ": " << r.errors.toStdString();
            }
            if (setting.name) break;
        }
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_FALSE(QFileInfo::exists(dangling));

    // The writer's rows outlive its end.
    writer.reset();
    plantdb::PlantConnection reader(database);
    QSqlQuery count(reader.db());
    ASSERT_TRUE(count.exec("select count(*) from vorta.escrita_de_outro") && count.next()) << count.lastError().text().toStdString();
    EXPECT_EQ(count.value(0).toInt(), 1000);
}

TEST_F(HeadlessReport, AFailedRunRemovesItsFolderAtOnce) {
    QTemporaryDir deployment;
    ASSERT_NO_FATAL_FAILURE(deployWithoutComponent(deployment));
    const HostRun r = run({"--date", kTomorrow}, deployment.filePath("plant-host"), deployment.filePath("common"));
    // Asserted first, because a successful run keeps its folder and would make the next check say
    // nothing about failures.
    ASSERT_EQ(r.exitCode, 1);
    EXPECT_EQ(QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs), QStringList());
}

TEST_F(HeadlessReport, ARunEndedBySignalLeavesNothingBesideTheOutput) {
    const QString outFolder = temp_.filePath("saida");
    ASSERT_TRUE(QDir().mkpath(outFolder));
    // Counts the runs that a signal really ended. A run may finish before its signal arrives, and
    // if that happened each time the test would have shown nothing; the last expectation rules
    // this out.
    int endedMidRun = 0;
    // The first three can be caught by the host, SIGKILL cannot. For that one no clean-up code
    // runs, so nothing may lie beside the output at that moment.
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        QProcess host;
        start(host, environment(), {"--date", kTomorrow, "--out", outFolder + "/documento.pdf"});
        // Ended as soon as the run has its folder: its pages are being drawn.
        while (!host.waitForFinished(5) && QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs).isEmpty()) {
        }
        ::kill(pid_t(host.processId()), signal);
        finish(host);
        // Hidden shows temporary names that begin with a dot, System also broken links and special
        // files.
        const QStringList left = QDir(outFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // A run that ended normally may have delivered its document, so the folder is judged only
        // after an end by signal.
        if (host.exitStatus() == QProcess::CrashExit) {
            ++endedMidRun;
            EXPECT_EQ(left, QStringList()) << signal;
        }
        // Clears the ground for the next signal: a run folder left over would end the wait above
        // before the next run had made its own, and a document left over would be counted against
        // that run.
        for (const QString& file : left) QFile::remove(outFolder + "/" + file);
        for (const QString& folder : QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs))
            QDir(temp_.filePath(folder)).removeRecursively();
    }
    EXPECT_GT(endedMidRun, 0);
}

TEST_F(HeadlessReport, TemporaryFilesOfKilledRunsBesideTheOutputAreRemovedByAge) {
    const QString outFolder = temp_.filePath("saida");
    ASSERT_TRUE(QDir().mkpath(outFolder));
    // Only the leftovers of a writer of this very file: not another file's of the same shape, nor
    // one that has another name too.
    const QString stale = outFolder + "/.documento.pdf.k1ll3d00.tmp", recent = outFolder + "/.documento.pdf.r3c3nt00.tmp",
                  others = outFolder + "/.notas.tmp", otherFile = outFolder + "/.notas.txt.k1ll3d00.tmp",
                  linked = outFolder + "/.documento.pdf.l1nk3d00.tmp";
    for (const QString& file : {stale, recent, others, otherFile, linked}) {
        QFile leftover(file);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(), QFile::encodeName(outFolder + "/guardado").constData()), 0);
    for (const QString& file : {stale, others, otherFile, linked}) {
        const std::time_t when = std::time(nullptr) - 25 * 3600;
        const struct utimbuf times {when, when};
        ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &times), 0);
    }
    const HostRun r = run({"--date", kTomorrow, "--out", outFolder + "/documento.pdf"});
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_EQ(QDir(outFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".documento.pdf.l1nk3d00.tmp", ".documento.pdf.r3c3nt00.tmp", ".notas.tmp",
                           ".notas.txt.k1ll3d00.tmp", "documento.pdf", "guardado"}));
}

// Every name the folder takes (up to 255 bytes here) is written, also when the writer's temporary
// name would be longer; a longer one is refused before the report runs, and nothing is left.
TEST_F(HeadlessReport, EveryNameTheFolderTakesIsWritten) {
    const QString outFolder = temp_.filePath("nomes");
    ASSERT_TRUE(QDir().mkpath(outFolder));
    for (const int length : {241, 242, 250, 254, 255}) {
        // Two-byte characters, so that a cut could fall inside one.
        const QString name = QString(length / 2 - 2, u'\u00e7') + (length % 2 ? "x.pdf" : ".pdf");
        ASSERT_EQ(QFile::encodeName(name).size(), length);
        const HostRun r = run({"--date", kTomorrow, "--out", outFolder + "/" + name});
        ASSERT_EQ(r.exitCode, 0) << length << ": " << r.errors.toStdString();
        EXPECT_EQ(QDir(outFolder).entryList(QDir::Files | QDir::Hidden), QStringList{name}) << length;
        EXPECT_TRUE(open(outFolder + "/" + name)) << length;
        QFile::remove(outFolder + "/" + name);
    }
    const QStringList runs = QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs);
    const HostRun r = run({"--date", kTomorrow, "--out", outFolder + "/" + QString(252, u'x') + ".pdf"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains("Nome de arquivo muito longo")) << r.errors.toStdString();
    EXPECT_EQ(QDir(temp_.path()).entryList({"AnteMortem-*"}, QDir::Dirs), runs);
    EXPECT_EQ(QDir(outFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The server falls silent, or ends the session, while the report's statement waits for it (here
// on a lock another clerk holds): the run ends with a message naming the server, and no document.
TEST_F(HeadlessReport, AServerThatFallsSilentOrEndsTheSessionEndsTheRun) {
    if (!demo_->onServer()) GTEST_SKIP() << "a server's connection";
    plantdb::PlantConnection clerk(demo_->location());
    QSqlQuery lock(clerk.db());
    ASSERT_TRUE(lock.exec("BEGIN"));
    ASSERT_TRUE(lock.exec("LOCK TABLE vorta_pec.lote_abate IN ACCESS EXCLUSIVE MODE")) << lock.lastError().text().toStdString();
    const QString address = demo_->location() + (demo_->location().contains('?') ? "&" : "?") + "query_deadline=";
    const QString server = plantdb::ServerUri::parse(demo_->location()).display();

    // Silent for longer than the deadline.
    const auto startOn = [&](QProcess& host, const QString& db, const QString& out) {
        host.setProcessEnvironment(environment());
        host.start(BIN_DIR "/plant-host", {"report", "--db", db, "--date", kTomorrow, "--out", out});
    };
    QProcess silent;
    startOn(silent, address + "2", temp_.filePath("a.pdf"));
    HostRun r = finish(silent);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.errors.contains("The PostgreSQL server at " + server + " did not answer within 2 s (query_deadline)"))
        << r.errors.toStdString();

    // The session ended by the server while the statement waits (as when the server shuts down).
    QProcess ended;
    startOn(ended, address + "60", temp_.filePath("b.pdf"));
    // Another connection: inside the clerk's transaction the server's activity view stays as it
    // was when the transaction first read it.
    plantdb::PlantConnection administrator(demo_->location());
    QSqlQuery waiting(administrator.db());
    // Every session that waits for the lock: the silent run's may still wait, its client gone.
    while (!ended.waitForFinished(20))
        ASSERT_TRUE(waiting.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE datname = current_database() AND wait_event_type = 'Lock'"));
    r = {ended.exitCode(), QString::fromUtf8(ended.readAllStandardOutput()).trimmed(),
         QString::fromUtf8(ended.readAllStandardError())};
    EXPECT_EQ(r.exitCode, 1);
    // One line with the server's reason, without the driver's words or the statement.
    EXPECT_EQ(r.errors.toStdString(), ("plant-host: The PostgreSQL server at " + server +
                                       " closed the connection (terminating connection due to administrator command)\n")
                                          .toStdString());
    EXPECT_TRUE(r.output.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(temp_.filePath("a.pdf")) || QFileInfo::exists(temp_.filePath("b.pdf")));
    lock.exec("ROLLBACK");
}

// A real small file system that fills up while the report writes (root only: it mounts one).
class FullDisk : public HeadlessReport {
protected:
    // A skip in SetUp() keeps the test's body from running, but TearDown() still runs; `mounted_`
    // is then false and nothing is unmounted.
    void SetUp() override {
        HeadlessReport::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
        mount_ = temp_.filePath("disk");
        ASSERT_TRUE(QDir().mkpath(mount_));
    }
    void TearDown() override {
        // Detaching works even while a process still has a file open there. It has to happen
        // before the temporary folder is deleted, which is after TearDown(), in the fixture's
        // destructor.
        if (mounted_) ::umount2(QFile::encodeName(mount_).constData(), MNT_DETACH);
    }
    // Replaces the file system of the size before, so each size starts empty; 12 gives the options
    // "size=12k,mode=0700". Returns false where the system refuses the mount, which can happen to
    // root as well, in a container for example.
    bool mountOfSize(int kib) {
        if (mounted_) ::umount2(QFile::encodeName(mount_).constData(), MNT_DETACH);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(mount_).constData(), "tmpfs", 0, options.constData()) == 0;
        return mounted_;
    }
    QString mount_;
    bool mounted_ = false;
};

TEST_F(FullDisk, AFileAppearsCompleteOrNotAtAll) {
    // Sizes at which the front page, the back page, the merged document or the output runs out.
    bool sawFailure = false;
    for (int kib : {4, 12, 24, 40, 64, 96, 128, 192, 256}) {
        if (!mountOfSize(kib)) GTEST_SKIP() << "this system does not let the test mount a file system";
        const QString out = mount_ + "/saida.pdf";
        QFile previous(out);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        const QByteArray earlier = "%PDF-1.4 the earlier document";
        previous.write(earlier);
        previous.close();
        QProcessEnvironment env = environment();
        env.insert("TMPDIR", mount_);
        QProcess host;
        start(host, env, {"--date", kTomorrow, "--out", out});
        const HostRun r = finish(host);
        if (r.exitCode != 0) {
            sawFailure = true;
            EXPECT_TRUE(r.errors.contains("Não há espaço disponível no dispositivo")) << kib << " KiB: " << r.errors.toStdString();
            QFile kept(out);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll().toStdString(), earlier.toStdString()) << kib << " KiB";
        }
        // Every file of the run that has its final name is a whole document.
        for (QDirIterator it(mount_, {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            if (file == out && r.exitCode != 0) continue;
            auto document = Poppler::Document::load(file);
            EXPECT_TRUE(document && document->numPages() > 0) << kib << " KiB: " << file.toStdString();
        }
    }
    EXPECT_TRUE(sawFailure) << "no size was small enough";
}

}  // namespace
