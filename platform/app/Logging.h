#pragma once
// The module's logging categories. Warnings show by default; debug and info lines only when
// QT_LOGGING_RULES asks for them, for example QT_LOGGING_RULES="plant.*.debug=true". Settings
// values (accounts, passwords, hosts) never go into a log line.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDb)        // plant.db: statements and their times
Q_DECLARE_LOGGING_CATEGORY(lcReport)    // plant.report: the steps of a report run and their times
Q_DECLARE_LOGGING_CATEGORY(lcPdf)       // plant.pdf: documents written and merged
Q_DECLARE_LOGGING_CATEGORY(lcSoap)      // plant.soap: contract registration
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // plant.settings: the settings file read
Q_DECLARE_LOGGING_CATEGORY(lcArchive)   // plant.archive: documents recorded in the plant database
// plant.progress: the headless report's steps, pages so far and time taken, at info level, for
// the user who waits for it (the host program turns it on).
Q_DECLARE_LOGGING_CATEGORY(lcProgress)
