#pragma once
// What happened to the plant database itself, when an error is the database's fault rather than
// a statement's: its files are no longer where the connection found them, what is there is
// damaged or no plant database, or the server's connection is lost. The database, being the broken part, cannot put this in the
// user's words; the module says it in the user's language.
#include <QString>

namespace errors {

enum class DatabaseFault { None, Damaged, Gone, ConnectionLost };

// Looks at the shared database "Data_Base" (its files, or its server connection) and at the
// engine's words in the raw message.
DatabaseFault databaseFault(const QString& rawMessage);
// The text the user reads, in the active language; empty for None.
QString faultText(DatabaseFault fault);

}  // namespace errors
