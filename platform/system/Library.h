#pragma once
// A shared library loaded at run time (dlopen), unloaded when the object goes.
#include <QString>
#include <QStringList>

namespace platform::system {

class Library {
public:
    Library() = default;
    // A bare file name goes through the system's library search (LD_LIBRARY_PATH, the caller's
    // run path, the loader cache); a name with a '/' is a path.
    explicit Library(const QString& nameOrPath) { load(nameOrPath); }
    ~Library() { unload(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool load(const QString& nameOrPath);
    void unload();
    bool isLoaded() const { return handle_ != nullptr; }
    // The loader's reason for the last failed load.
    const QString& errorString() const { return error_; }
    // The address of an exported symbol, or null.
    void* symbol(const char* name) const;

    // Whether the library loads (it is unloaded again at once).
    static bool canLoad(const QString& nameOrPath);

private:
    void* handle_ = nullptr;
    QString error_;
};

// Where a program finds a library by its file name, in this order: the system's library search,
// then the program's own folder (where a deployment puts its components beside the program).
QStringList libraryPlaces(const QString& file);

// The Linux file of a library known by its Windows file name: "X.dll" (any letter case) is
// "libX.so", except the libraries that another one stands in for (the PDF engine "pdfkit.dll"
// is qpdf's library). Other names are returned as they are.
QString nativeLibraryName(const QString& windowsName);

}  // namespace platform::system
