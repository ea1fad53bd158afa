// The error dialog when the plant database itself has failed: an embedded database's file whose
// pages are damaged, files that are no database, files removed under the open connection or
// before the module connects by itself; a server that ended the connection. The clerk reads what happened in the module's language; the engine's
// own words stay for "Copiar informações técnicas".
#include "tests/errors/ErrorScene.h"

#include "platform/app/LanguageDispatcher.h"
#include "translations/ModuleTranslations.h"

#include <QClipboard>
#include <QFile>
#include <QSqlQuery>
#include <tuple>

using namespace errorstest;
using plantdb::test::run;
using plantdb::test::value;

namespace databasefault {

enum class Fault { Damaged, Gone, ConnectionLost };

// Each fault's text in Portuguese, Spanish and English.
QString expectedText(Fault fault, int language) {
    static const char* const damaged[] = {
        "O banco de dados da planta está danificado ou não é um banco de dados da planta.\n"
        "Por favor, contacte o Setor de T.I.",
        "La base de datos de la planta está dañada o no es una base de datos de la planta.\n"
        "Por favor, contacte al Sector de T.I.",
        "The plant database is damaged or not a plant database.\nPlease contact the IT department."};
    static const char* const gone[] = {
        "O banco de dados da planta não existe mais: seus arquivos foram removidos ou movidos.\n"
        "Feche o sistema e contacte o Setor de T.I.",
        "La base de datos de la planta ya no existe: sus archivos fueron eliminados o movidos.\n"
        "Cierre el sistema y contacte al Sector de T.I.",
        "The plant database is gone: its files were removed or moved.\nClose the system and contact the IT department."};
    static const char* const lost[] = {
        "A conexão com o banco de dados da planta foi perdida.\nFeche o sistema e entre novamente.",
        "Se perdió la conexión con la base de datos de la planta.\nCierre el sistema y vuelva a entrar.",
        "The connection to the plant database was lost.\nClose the system and sign in again."};
    const char* const* texts = fault == Fault::Damaged ? damaged : fault == Fault::Gone ? gone : lost;
    return QString::fromUtf8(texts[language - 1]);
}

class FaultScene;

struct FaultCase {
    const char* name;
    bool onServer;  // the back end the fault belongs to
    Fault fault;
    const char* engineWords;  // part of the raw message the copy keeps
    // Breaks the database and returns what the window's handler then does.
    std::function<std::function<void()>(FaultScene&)> breakIt;
};

using Param = std::tuple<FaultCase, int>;

class FaultScene : public ErrorScene, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        ErrorScene::SetUp();
        translations::registerTranslations(languages_);
        languages_.setActiveLanguage(std::get<1>(GetParam()));
    }
    void TearDown() override {
        ownDatabase_.reset();
        platform::db::Database::setSqlitePreparer({});
        languages_.setActiveLanguage(1);
        ErrorScene::TearDown();
    }

public:
    QStringList files() const { return plantdb::databaseFiles(database_.location()); }
    QString schemaFile(const char* schema) const { return database_.location() + u'.' + QLatin1String(schema); }
    // Closes the host's connection, so that the files can be changed under nobody's cache.
    void closeHost() { host_.reset(); }
    QSqlDatabase hostDb() const { return host_->db(); }
    void reopenHost() { host_ = std::make_unique<plantdb::test::HostDatabase>(database_.location()); }
    // "Data_Base" connecting by itself to the plant database file, as with a host that hands over
    // the connection's parameters instead of the connection.
    void connectByItself() {
        closeHost();
        platform::db::Database::setSqlitePreparer(&plantdb::prepareConnection);
        ownDatabase_ = std::make_unique<platform::db::Database>();
        ownDatabase_->setDatabaseName(QStringLiteral("Data_Base"));
        ownDatabase_->setDriverName(QStringLiteral("SQLITE"));
        ownDatabase_->setParams({QStringLiteral("SERVER NAME=") + database_.location()});
    }
    // Where the pages of a table's rows begin in its schema's file, as the engine lists them.
    QList<qint64> rowPageOffsets(const QString& schema, const QString& table) const {
        QSqlQuery q(host_->db());
        EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA %1.page_size").arg(schema)) && q.next());
        const qint64 pageSize = q.value(0).toLongLong();
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE schema = '%1' AND name = '%2' AND "
                                          "pagetype = 'leaf'").arg(schema, table)));
        QList<qint64> offsets;
        while (q.next()) offsets << (q.value(0).toLongLong() - 1) * pageSize;
        return offsets;
    }
    static void overwrite(const QString& file, qint64 offset, qint64 length) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(offset));
        ASSERT_EQ(f.write(QByteArray(length, '\xA5')), length);
    }

    std::unique_ptr<platform::db::Database> ownDatabase_;
    platform::LanguageDispatcher languages_;
};

const auto readCompanies = [] { value(QStringLiteral("SELECT count(*), max(RAZAO_SOCIAL) FROM VORTA_FIS.EMPRESA")); };

const FaultCase kFaults[] = {
    {"DamagedPages", false, Fault::Damaged, "database disk image is malformed",
     [](FaultScene& s) -> std::function<void()> {
         for (int i = 0; i < 400; ++i)
             run(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (%1, '%2')")
                     .arg(1000 + i)
                     .arg(QString(80, u'x')));
         const QList<qint64> pages = s.rowPageOffsets("VORTA_FIS", "EMPRESA");
         EXPECT_GT(pages.size(), 4);
         s.closeHost();
         // Past each page's header: the cells' places and contents.
         for (qint64 page : pages) FaultScene::overwrite(s.schemaFile("vorta_fis"), page + 8, 200);
         s.reopenHost();
         return readCompanies;
     }},
    {"FilesThatAreNoDatabase", false, Fault::Damaged, "file is not a database",
     [](FaultScene& s) -> std::function<void()> {
         s.connectByItself();
         for (const QString& file : s.files()) FaultScene::overwrite(file, 0, 100);
         return readCompanies;
     }},
    {"RemovedBeforeConnecting", false, Fault::Gone, "does not exist",
     [](FaultScene& s) -> std::function<void()> {
         s.connectByItself();
         for (const QString& file : s.files()) QFile::remove(file);
         return readCompanies;
     }},
    {"RemovedUnderTheOpenConnection", false, Fault::Gone, "UNIQUE constraint failed",
     [](FaultScene& s) -> std::function<void()> {
         const auto insert = [] {
             run(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'x')"));
         };
         insert();
         // The connection goes on with the files it holds open; the second insert fails as such.
         for (const QString& file : s.files()) QFile::remove(file);
         return insert;
     }},
    {"ServerEndedTheConnection", true, Fault::ConnectionLost, "closed the connection",
     [](FaultScene& s) -> std::function<void()> {
         QSqlQuery q(s.hostDb());
         EXPECT_TRUE(q.exec("SELECT pg_backend_pid()") && q.next());
         plantdb::test::onMaintenanceDatabase({QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(q.value(0).toInt())});
         return readCompanies;
     }},
};

TEST_P(FaultScene, TheClerkReadsWhatHappenedAndTheCopyKeepsTheEnginesWords) {
    const auto& [c, language] = GetParam();
    if (c.onServer != host_->onServer()) GTEST_SKIP() << "a fault of the other back end";
    const std::function<void()> handler = c.breakIt(*this);
    QGuiApplication::clipboard()->clear();
    const auto seen = raise(handler, [](QWidget* dialog) {
        copyTechnicalInformation();
        closeWithOk(dialog);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_Erro");
    EXPECT_EQ(seen[0].memo.toStdString(), expectedText(c.fault, language).toStdString());
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QLatin1String(c.engineWords))) << F_Erro->sMensagemTecnica.toStdString();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("****** Mensagem Exibida ******\r\n") +
                                  expectedText(c.fault, language).replace(u'\n', QStringLiteral("\r\n"))))
        << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("****** Mensagem Técnica ******\r\n") + F_Erro->sMensagemTecnica +
                                QStringLiteral("\r\n")))
        << copied.toStdString();
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    static const char* const languages[] = {"pt", "es", "en"};
    return std::string(std::get<0>(info.param).name) + "_" + languages[std::get<1>(info.param) - 1];
}

INSTANTIATE_TEST_SUITE_P(PlantDatabase, FaultScene, ::testing::Combine(::testing::ValuesIn(kFaults), ::testing::Values(1, 2, 3)),
                         caseName);

}  // namespace databasefault
