#pragma once
// plant-host archive list|get|verify: the documents the module recorded in the plant database's
// archive (VORTA_PEC.DOCUMENTO_ANTE_MORTEM), listed, copied out byte for byte, or matched with a
// file. Only reads: a record is never changed.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

struct ArchiveRequest {
    enum class Action { List, Get, Verify };
    Action action = Action::List;
    std::optional<QDate> date;        // list: only that slaughter day
    std::optional<qint64> company;    // list: only that company (0: the documents of all companies)
    qint64 id = 0;                    // get
    QByteArray outFile;               // get: a file system name, byte for byte
    QByteArray file;                  // verify: a file system name, byte for byte
};

// Runs the request on the plant database a HostSession opened, the result on standard output. A
// bad record, file or id raises std::runtime_error with the reason, and nothing is written; the
// database's own files are refused as --out before it is opened.
void runArchiveCommand(const ArchiveRequest& request);
