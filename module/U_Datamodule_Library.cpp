/*
 * Sets up the database connection and the language the module shares, then moves both onto the
 * connection the host already holds. The constructor fills Database1 from the deployment settings
 * and installs Database1AfterConnect as its hook. AdoptHostConnection() attaches the host's
 * handle, reads the session parameters and attaches again with those in place. Parameters travel
 * as NAME=value strings, so the company and the language are looked up by name and fall back to 1
 * when missing or not a number.
 */
#include "module/U_Datamodule_Library.h"

#include "module/CommonRoutines.h"
#include "module/DeploymentSettings.h"
#include "module/RoleStatement.h"
#include "module/SettingsFile.h"
#include "platform/app/Logging.h"
#include "platform/db/Query.h"
#include "plantdb/PlantServer.h"
#include "platform/widgets/ComponentTexts.h"
#include "plantdb/postgresql/ServerUri.h"
#include "translations/ModuleTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using platform::db::Database;
using platform::db::Query;

// The constructor does not set this pointer; whoever creates the data module assigns it.
TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Connection parameters as delivered; the deployment fills in alias, account and password.
QStringList deliveredParams(const DeploymentSettings& s) {
    return {QStringLiteral("SERVER NAME=") + s.server,
            QStringLiteral("NET PROTOCOL=TNS"),
            QStringLiteral("OPEN MODE=READ/WRITE"),
            QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("LANGDRIVER=BLLT1PT0"),
            QStringLiteral("SQLQRYMODE=SERVER"),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("ENABLE BCD=FALSE"),
            QStringLiteral("ENABLE INTEGERS=FALSE"),
            QStringLiteral("LIST SYNONYMS=NONE"),
            QStringLiteral("ROWSET SIZE=20"),
            QStringLiteral("BLOBS TO CACHE=6144"),
            QStringLiteral("BLOB SIZE=8192"),
            QStringLiteral("USER NAME=") + s.user,
            QStringLiteral("PASSWORD=") + s.password,
            QStringLiteral("DEFAULT COMPANY=1")};
}

// One call in three forms: the first list is Oracle's block, the others serve the remaining
// dialects. All bind the same :empresa, so a change of the parameter has to be made in each.
void runSetEmpresa(double empresa) {
    Query q;
    q.setSql({QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_EMPRESA(:empresa); END;")},
             {QStringLiteral("SELECT vorta_pkg_vorta_set_empresa(:empresa)")},
             {QStringLiteral("SELECT vorta.pkg_vorta_set_empresa(:empresa)")});
    q.setParam(QStringLiteral("empresa"), empresa);
    q.execSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DataModule_Library"));
    // Both hooks belong to the Database class, not to one object, and are in place before
    // Database1 exists.
    Database::setSqlitePreparer(&plantdb::prepareConnection);
    Database::setServerConnector(&plantdb::openServerConnection);
    Database1 = new Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("Data_Base"));
    const DeploymentSettings settings = DeploymentSettings::load();
    Database1->setDriverName(settings.driver);
    Database1->setLoginPrompt(false);
    Database1->setSessionName(QStringLiteral("Default"));
    Database1->setParams(deliveredParams(settings));
    // The hook holds a plain pointer to this object, so it must not run once the data module is
    // destroyed.
    Database1->onAfterConnect = [this](Database& db) { Database1AfterConnect(db); };
    siLangDispatcher_Main = new platform::LanguageDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    translations::registerTranslations(*siLangDispatcher_Main);
    translations::registerQtTranslations(*siLangDispatcher_Main);
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Closing releases an adopted connection without closing it.
    Database1->close();
    // Cleared only when this object loaded them.
    if (cxLocalizerActive_) platform::widgets::clearComponentTexts();
}

void TDataModule_Library::DataModuleCreate() {
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The second language of the file translates the components' own texts, whatever the
    // clerk's language; without the file they keep their built-in texts. A pipe or a device in
    // its place is named in a warning and never waited for.
    QString problem;
    // Called only for its verdict; the settings it returns are dropped. A missing file leaves the
    // problem empty, hence the separate existence test below.
    readSettingsFile(file, problem);
    if (!problem.isEmpty()) {
        qCWarning(lcSettings).noquote() << "the settings file" << file << problem;
        return;
    }
    if (QFile::exists(file)) cxLocalizerActive_ = platform::widgets::loadComponentTexts(file, 1);
}

void TDataModule_Library::Database1AfterConnect(Database& db) {
    Query q;
    // Read afresh on each connect, so the role password is not kept in a member and a changed
    // setting counts from the next connect.
    const DeploymentSettings settings = DeploymentSettings::load();
    // Oracle takes the role's password only in the statement's text; the others get it bound.
    if (db.dialect() == platform::db::Dialect::Oracle) {
        // An empty role password makes SetRoleStatement throw here, and then neither the session
        // settings nor the company are set.
        q.setSql({SetRoleStatement(settings.rolePassword)});
    } else {
        q.setSql({}, {QStringLiteral("SELECT vorta_set_role('VORTA_USER', :senha)")},
                 {QStringLiteral("SELECT vorta.set_role('VORTA_USER', :senha)")});
        q.setParam(QStringLiteral("senha"), settings.rolePassword);
    }
    q.execSQL();
    q.setSql({QStringLiteral("BEGIN VORTA.SET_NLS_PARAMETERS; END;")},
             {QStringLiteral("SELECT vorta_set_nls_parameters()")},
             {QStringLiteral("SELECT vorta.set_nls_parameters()")});
    q.execSQL();
    bool ok = false;
    double empresa = db.paramValue(QStringLiteral("DEFAULT COMPANY")).toDouble(&ok);
    if (!ok) empresa = 1;
    runSetEmpresa(empresa);
}

void TDataModule_Library::SetEmpresa(double empresa) { runSetEmpresa(empresa); }

// The first attach serves to read the session parameters, the second works with them. The reading
// happens while the connection is attached and the parameters are replaced while it is detached,
// so the order of the steps matters.
void TDataModule_Library::AdoptHostConnection(platform::db::HostHandle handle) {
    Database1->closeDatasets();                                     // 1
    Database1->close();                                             // 2
    Database1->attach(handle);                                      // 3
    const QString text = LerParametrosSessao();                     // 4
    Database1->detach();                                            // 5
    // Empty parts are dropped, so a closing CR LF adds no blank parameter: "LANGUAGE=2\r\nDEFAULT
    // COMPANY=3\r\n" gives two entries, not three.
    Database1->setParams(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));  // 6
    Database1->attach(handle);                                      // 7
    bool ok = false;                                                // 8
    int language = Database1->paramValue(QStringLiteral("LANGUAGE")).toInt(&ok);
    siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}
