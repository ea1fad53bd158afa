/*
 * Loads one library per object through dlopen and works out the names and places to try. A new
 * load first gives up the previous handle, so addresses taken from symbol() must not be used after
 * it.
 */
#include "platform/system/Library.h"

#include "platform/system/OwnScopeBinding.h"

#include <QCoreApplication>
#include <QFile>
#include <dlfcn.h>

namespace platform::system {

bool Library::load(const QString& nameOrPath) {
    unload();
    if (nameOrPath.isEmpty()) {  // dlopen would hand out the program itself
        error_ = QStringLiteral("no library name");
        return false;
    }
    const int ownScopeFirst = ownScopeBindingIsSafe() ? RTLD_DEEPBIND : 0;
    // RTLD_NOW makes an unresolved symbol fail here, not at a later call.
    handle_ = dlopen(QFile::encodeName(nameOrPath).constData(), RTLD_NOW | RTLD_LOCAL | ownScopeFirst);
    // dlerror() clears its message when read, so the text is stored at once.
    error_ = handle_ ? QString() : QString::fromLocal8Bit(dlerror());
    return handle_ != nullptr;
}

void Library::unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* Library::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

bool Library::canLoad(const QString& nameOrPath) { return Library(nameOrPath).isLoaded(); }

QStringList libraryPlaces(const QString& file) {
    // Without an application object the program's folder cannot be asked for.
    if (!QCoreApplication::instance()) return {file};
    return {file, QCoreApplication::applicationDirPath() + u'/' + file};
}

QString nativeLibraryName(const QString& windowsName) {
    static const QString kDll = QStringLiteral(".dll");
    if (!windowsName.endsWith(kDll, Qt::CaseInsensitive)) return windowsName;
    // Without a '/', lastIndexOf gives -1 and this becomes 0; "lib/Foo.dll" gives 4 and ends as
    // "lib/libFoo.so".
    const qsizetype slash = windowsName.lastIndexOf(u'/') + 1;  // a folder in front stays
    const QString base = windowsName.mid(slash).chopped(kDll.size());
    const QString file = base.compare(QStringLiteral("pdfkit"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(PLANT_QPDF_SONAME)
                             : QStringLiteral("lib") + base + QStringLiteral(".so");
    return windowsName.left(slash) + file;
}

}  // namespace platform::system
