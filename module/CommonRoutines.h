#pragma once
// Free routines shared by the module's forms and entry points. Each database routine runs one
// statement on its own temporary query on "Data_Base"; none keeps state between calls.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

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
