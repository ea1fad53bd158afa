#pragma once
// The shared data module: the database "Data_Base" every query of the module runs on, the
// language dispatcher with the module's compiled translations, and the grid components' translations.
#include "platform/app/LanguageDispatcher.h"
#include "platform/db/Database.h"

#include <QObject>

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    platform::db::Database* Database1;
    platform::LanguageDispatcher* siLangDispatcher_Main;

    // Makes the company current in the database session.
    void SetEmpresa(double empresa);
    // The database steps of DBSync: adopt the host's connection, take over its session
    // parameters and activate the user's language.
    void AdoptHostConnection(platform::db::HostHandle handle);
    // Whether "traducaodevexpress.ini" beside the host program was found with its second
    // language, whose texts the components then show in place of their own.
    bool componentTranslationsActive() const { return cxLocalizerActive_; }

private:
    void Database1AfterConnect(platform::db::Database& db);
    void DataModuleCreate();

    bool cxLocalizerActive_ = false;
};

extern TDataModule_Library* DataModule_Library;
