#pragma once
// Free routines shared by the module's forms and entry points. Each database routine runs one
// statement on its own temporary query on "Data_Base"; none keeps state between calls.
#include "platform/system/KnownFolders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// "<Todas>" for 0 or less (no database access); otherwise the company's name in capitals.
QString NomeDaEmpresa(double empresa);
// The column of the first row whose key column equals the key (extra condition optional);
// a null variant when no row matches.
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave);
// The company the database session has as current.
QVariant EmpresaPadrao();
// The database server's date and time.
QDateTime DataHoraServidor();
// The host's connection parameters from the session table, one "NAME=VALUE" line each
// (CR LF after every line); the rows are deleted after reading.
QString LerParametrosSessao();

// Merges the PDF files, in list order, into the folder (by default the user's temporary folder)
// under the name given and returns the merged file's full path. Errors of the PDF component pass
// to the caller.
QString MesclarPDF(const QStringList& arquivos, const QString& nomeSaida,
                   const QString& pasta = platform::system::temporaryFolder());
// Hands an existing file to the program the desktop associates with it; false when there is
// no file at the path or the desktop cannot be asked. When the desktop turns out to have no
// program for the file, `semPrograma` runs later, on the user-interface thread.
bool AbrirArquivo(const QString& arquivo, std::function<void()> semPrograma = {});
// Whether the library (known by its Windows file name, such as "PDFSplitMerge.DLL") loads
// through the system's library search or from the host program's folder.
bool DLLDisponivel(const QString& nomeDll);
// Copies the PDF component and its engine from the host program's folder to the user's data
// folder's "Tarnvale" (an existing copy is kept) and registers the component.
// Raises platform::Exception when that folder cannot be created; failed copies are silent.
void InstalarDLLsPDF();
// Registers a component library. Linux has no registration of component libraries (a component
// is found by its file), so there is nothing to do, whatever the library exports.
void RegistrarDLL(const QString& caminhoDll);
// Runs the program with administrator rights and waits for it while the windows stay
// responsive; false when it could not be started or the user declined.
bool ExecutarElevado(const QString& programa, const QString& parametros);
// The path of a special folder of the desktop (not created), or an empty text.
QString PastaEspecial(platform::system::SpecialFolder pasta);
// The folder for application data shared by all users. The environment variable
// PLANT_COMMON_DATA moves it (tests, IT staff); otherwise the first folder of $XDG_DATA_DIRS,
// usually /usr/local/share.
QString PastaDadosComuns();
