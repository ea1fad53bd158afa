// Start-up unit of the module: what happens at load, DBSync and LibExit.
#include "module/D83171_EV2103.h"

#include "errors/U_Erro.h"
#include "json/U_MapeamentoDadosPlugBoleto.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "module/U_Datamodule_Library.h"
#include "platform/app/Application.h"
#include "platform/app/FormatSettings.h"
#include "reports/antemortem/U_RAnteMortemV3.h"
#include "services/ServiceContracts.h"

#include <QCoreApplication>
#include <dlfcn.h>

using platform::Application;

namespace {

template <class T>
void release(T*& reference) {
    T* object = reference;
    reference = nullptr;
    delete object;
}

// The drawing libraries the module brings into the host keep allocations of their own start-up
// and caches for the whole process, and are not made to be unloaded: they stay in the process
// when the module goes (the module itself is unloaded).
void keepDrawingLibrariesLoaded() {
    for (const char* library : {"libcairo.so.2", "libpixman-1.so.0", "libfreetype.so.6", "libfontconfig.so.1"})
        ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Start-up when the library is loaded; the unload releases what is left.
struct ModuleLoad {
    ModuleLoad() {
        keepDrawingLibrariesLoaded();
        // The units' initialisations come first: contract registrations, bank-slip tables.
        RegisterServiceContracts();
        BuildBankSlipMaps();
        if (!Application::ensureGuiApplication()) return;  // a host without widgets: no forms
        Application& app = Application::instance();
        app.createForm(F_PesquisaGlobal);
        app.createForm(F_PesquisaGlobal2);
        app.createForm(F_PesquisaGlobal5);
        app.createForm(F_Erro);
        DataModule_Library = new TDataModule_Library(QCoreApplication::instance());
        platform::formatSettings().shortDateFormat = platform::toQtDatePattern(QStringLiteral("dd/mm/yyyy"));
    }
    ~ModuleLoad() {
        FreeBankSlipMaps();
        if (!QCoreApplication::instance()) return;
        LibExit();  // a host that forgot it must not keep objects whose code is unloaded
        Application::instance().shutdown();
    }
} moduleLoad;

}  // namespace

extern "C" void DBSync(std::int32_t, const char* handle, std::int32_t) {
    if (!DataModule_Library) throw platform::Exception(QStringLiteral("The module needs a graphical application"));
    Application& app = Application::instance();
    app.ensureMainWindow();
    app.setOnException([](QObject* sender, const platform::Exception& e) {
        if (F_Erro) F_Erro->Translate(sender, e);
    });
    DataModule_Library->AdoptHostConnection(handle);
}

extern "C" void LibExit() {
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_Erro);
    release(DataModule_Library);
    // A non-modal report window the clerk closed only hid; it and every other object of the
    // module's own go now, while their code is still loaded: the host's application object
    // outlives the module, and would otherwise destroy them after the unload.
    release(F_RAnteMortemV3);
    if (QCoreApplication::instance()) Application::instance().releaseWindows();
}
