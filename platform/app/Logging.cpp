/*
 * Gives each category its one definition and a default threshold of QtWarningMsg, which logging
 * rules can lower at run time.
 */
#include "platform/app/Logging.h"

Q_LOGGING_CATEGORY(lcDb, "plant.db", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReport, "plant.report", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPdf, "plant.pdf", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSoap, "plant.soap", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "plant.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcArchive, "plant.archive", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProgress, "plant.progress", QtWarningMsg)
