/*
 * Answers list, get and verify requests from the archive table over the connection the host
 * session has already opened. runArchiveCommand first makes sure the table is there, then hands
 * over to one action. Queries for records share one column list and one reader by position, so
 * those two must change together. The document's bytes are fetched apart from the record, through
 * a function that hashes them again before get copies them or verify compares them. Failures found
 * here leave as std::runtime_error, and the actions print or commit only after their checks have
 * passed.
 */
#include "host/ArchiveCommand.h"

#include "host/HostSession.h"
#include "plantdb/DocumentArchive.h"
#include "platform/system/CompleteFile.h"
#include "platform/signature/SignatureCheck.h"
#include "tools/commandline/ProgramLanguage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdio>
#include <stdexcept>

using commandline::programText;

namespace {

// Marked as not returning, so callers need no branch after it; the message travels as UTF-8.
[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The columns every action reads; the statements are the same text on every database.
constexpr char kRecordColumns[] =
    "SELECT ID_DOCUMENTO, DATA_ABATE, CODIGO_EMPRESA, GERADO_EM, GERADO_POR, PAGINAS, SHA256_DOCUMENTO, ASSINADO, ASSINANTE";

// The members stand in the order of kRecordColumns, because recordOf fills them by position. A
// column added in the middle of one must go to the same place in the other, and the indexes after
// it move.
struct ArchivedRecord {
    qint64 id = 0;
    QDate date;
    qint64 company = 0;
    QString madeAt;  // yyyy-mm-ddThh:mm:ss
    QString madeBy;
    int pages = 0;
    // The digest as hexadecimal text. It is compared byte for byte with the output of sha256(), so
    // it matches in lower case only.
    QByteArray sha256;
    bool signedDocument = false;
    QString signer;
};

// The false keeps Qt from opening the connection by itself: opening it is the session's work.
QSqlDatabase database() { return QSqlDatabase::database(QLatin1String(HostSession::kConnectionName), false); }

void requireArchive(QSqlDatabase& db) {
    const QString driver = db.driverName();
    QSqlQuery q(db);
    // A driver that is neither SQLite nor PostgreSQL gets the Oracle probe.
    const char* probe = driver == u"QSQLITE" ? plantdb::archive::kTableExistsSqlite
                        : driver == u"QPSQL" ? plantdb::archive::kTableExistsPostgres
                                             : plantdb::archive::kTableExistsOracle;
    if (!q.exec(QLatin1String(probe)) || !q.next())
        refuse(programText("plant-host", "cannot read the document archive: %1").arg(q.lastError().text()));
    // A probe that ran and gave 0 means there is no table, which is told apart from a probe that
    // failed.
    if (q.value(0).toLongLong() == 0)
        refuse(programText("plant-host", "the plant database has no document archive (VORTA_PEC.DOCUMENTO_ANTE_MORTEM); "
                                         "documents made on it were not archived"));
}

// SQLite keeps times as "yyyy-MM-dd HH:mm:ss" text, the servers as timestamps.
QString isoTime(const QVariant& value) {
    // Both forms end alike: the text "2024-03-05 07:08:09" and a timestamp of that moment give
    // "2024-03-05T07:08:09". A timestamp's fractions of a second are dropped.
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return value.toString().replace(u' ', u'T');
}

ArchivedRecord recordOf(const QSqlQuery& q) {
    // The query must already stand on a row. A NULL in the signed column reads as 0, so that
    // record counts as not signed.
    return {q.value(0).toLongLong(), q.value(1).toDate(),         q.value(2).toLongLong(),
            isoTime(q.value(3)),     q.value(4).toString(),       q.value(5).toInt(),
            q.value(6).toString().toLatin1(), q.value(7).toInt() == 1, q.value(8).toString()};
}

// Values are bound by name and never joined into the statement. The query comes back before its
// first row, so the caller must call next() and decide what an empty result means.
QSqlQuery run(QSqlDatabase& db, const QString& statement, const QList<QPair<QString, QVariant>>& values) {
    QSqlQuery q(db);
    // Must be set before the query is executed; rows can then be read in order only, which is all
    // the callers do.
    q.setForwardOnly(true);
    if (!q.prepare(statement)) refuse(programText("plant-host", "cannot read the document archive: %1").arg(q.lastError().text()));
    for (const auto& [name, value] : values) q.bindValue(name, value);
    if (!q.exec()) refuse(programText("plant-host", "cannot read the document archive: %1").arg(q.lastError().text()));
    return q;
}

// Gives 64 lower-case hexadecimal digits, the form in which the archive's digests are compared and
// looked up.
QByteArray sha256(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The archived bytes of the record, checked against the digest recorded with them.
QByteArray intactBytes(QSqlDatabase& db, const ArchivedRecord& record) {
    QSqlQuery q = run(db, QStringLiteral("SELECT DOCUMENTO FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM WHERE ID_DOCUMENTO = :ID_DOCUMENTO"),
                      {{QStringLiteral(":ID_DOCUMENTO"), record.id}});
    // The record was read by an earlier query, so its row can be gone by now.
    if (!q.next()) refuse(programText("plant-host", "no archived document has the id %1").arg(record.id));
    const QByteArray bytes = q.value(0).toByteArray();
    if (sha256(bytes) != record.sha256)
        refuse(programText("plant-host", "archived document %1: its bytes no longer match their SHA-256 %2; the record was altered")
                 .arg(record.id)
                 .arg(QString::fromLatin1(record.sha256)));
    return bytes;
}

ArchivedRecord recordWithId(QSqlDatabase& db, qint64 id) {
    QSqlQuery q = run(db, QLatin1String(kRecordColumns) + QStringLiteral(" FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM WHERE ID_DOCUMENTO = :ID_DOCUMENTO"),
                      {{QStringLiteral(":ID_DOCUMENTO"), id}});
    if (!q.next()) refuse(programText("plant-host", "no archived document has the id %1").arg(id));
    return recordOf(q);
}

void print(const QString& line) {
    const QByteArray text = line.toUtf8() + '\n';
    // A write that fails ends the program with status 1 at its exit, told once.
    std::fwrite(text.constData(), 1, text.size(), stdout);
}

void list(QSqlDatabase& db, const ArchiveRequest& request) {
    // The condition that always holds lets each filter begin with AND, whether none, one or both
    // are given.
    QString statement = QLatin1String(kRecordColumns) + QStringLiteral(" FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM WHERE 1 = 1");
    QList<QPair<QString, QVariant>> values;
    if (request.date) {
        statement += QStringLiteral(" AND DATA_ABATE = :DATA_ABATE");
        values << qMakePair(QStringLiteral(":DATA_ABATE"), QVariant(*request.date));
    }
    // Tests whether a company was given, not its value: 0 is a filter of its own and not the same
    // as no filter.
    if (request.company) {
        statement += QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
        values << qMakePair(QStringLiteral(":CODIGO_EMPRESA"), QVariant(*request.company));
    }
    QSqlQuery q = run(db, statement + QStringLiteral(" ORDER BY ID_DOCUMENTO"), values);
    while (q.next()) {
        const ArchivedRecord r = recordOf(q);
        // Eight fields separated by tabs, with the signer left out.
        print(QStringList{QString::number(r.id), r.date.toString(QStringLiteral("dd/MM/yyyy")), QString::number(r.company),
                          r.madeAt, r.madeBy, QString::number(r.pages), QString::fromLatin1(r.sha256),
                          r.signedDocument ? QStringLiteral("yes") : QStringLiteral("no")}
                  .join(u'\t'));
    }
}

void get(QSqlDatabase& db, const ArchiveRequest& request) {
    // The target is checked first; it gets its name only once every byte is written.
    platform::system::CompleteFile out(request.outFile.toStdString());
    // Both lookups can throw, and they run before the first write, so an unknown id or altered
    // bytes never reach commit.
    const QByteArray bytes = intactBytes(db, recordWithId(db, request.id));
    out.write(bytes.constData(), std::size_t(bytes.size()));
    out.commit();
}

// A document recorded as signed must carry a signature that holds over its bytes, made by the
// signer the record names; the issuer's trust is not asked (see SignatureCheck.h).
void checkSignature(const ArchivedRecord& record, const QByteArray& bytes) {
    // For a record not marked as signed the bytes are not examined, even if they carry a
    // signature.
    if (!record.signedDocument) return;
    try {
        const CheckedSignature signature = checkPdfSignature(bytes);
        // The names must be equal to the letter. This refusal is a plain std::runtime_error, so
        // the handler below does not catch it and reword it.
        if (signature.signer != record.signer)
            refuse(programText("plant-host", "archived document %1 is recorded as signed by %2, and its signature is by %3")
                     .arg(record.id)
                     .arg(record.signer, signature.signer));
    } catch (const SignatureInvalid& e) {
        // The last two texts go in with one call, so a percent sign and digit inside a signer's
        // name is not taken for a place to fill.
        refuse(programText("plant-host", "archived document %1 is recorded as signed by %2, and %3")
                 .arg(record.id)
                 .arg(record.signer, QString::fromUtf8(e.what())));
    }
}

void verify(QSqlDatabase& db, const ArchiveRequest& request) {
    const QString name = QFile::decodeName(request.file);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) refuse(programText("plant-host", "cannot read %1: %2").arg(name, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Asked before the search, so that a wrong kind of file is not reported as a document missing
    // from the archive.
    if (!bytes.startsWith("%PDF-")) refuse(programText("plant-host", "%1 is not a PDF document").arg(name));
    // The file is found by its content, so its name does not matter. If the same bytes were
    // archived more than once, the record with the lowest id is reported.
    QSqlQuery q = run(db, QLatin1String(kRecordColumns) +
                              QStringLiteral(" FROM VORTA_PEC.DOCUMENTO_ANTE_MORTEM WHERE SHA256_DOCUMENTO = :SHA256_DOCUMENTO ORDER BY ID_DOCUMENTO"),
                      {{QStringLiteral(":SHA256_DOCUMENTO"), QString::fromLatin1(sha256(bytes))}});
    if (!q.next())
        refuse(programText("plant-host", "%1 is not an archived document: no record holds these bytes (changed since it was made, or never archived)")
                 .arg(name));
    const ArchivedRecord record = recordOf(q);
    // Releases the result before intactBytes runs another query on the same connection.
    q.finish();
    // The file matches the digest recorded; the record's own bytes must still match it too.
    if (intactBytes(db, record) != bytes)
        refuse(programText("plant-host", "archived document %1 holds other bytes than %2").arg(record.id).arg(name));
    // The file and the archive hold equal bytes by now, so checking the signature on one settles
    // it for both.
    checkSignature(record, bytes);
    const QString line = record.signedDocument
                             ? programText("plant-host", "archived document %1, made at %2 by %3: unchanged, validly signed by %4")
                             : programText("plant-host", "archived document %1, made at %2 by %3: unchanged, not signed");
    print(line.arg(record.id).arg(record.madeAt, record.madeBy, record.signer));
}

}  // namespace

void runArchiveCommand(const ArchiveRequest& request) {
    // The handle is local and gone when the command returns, before the session closes and removes
    // the connection.
    QSqlDatabase db = database();
    // Comes before any action, so a database without the archive gets a message saying so and not
    // the SQL error of a failed query.
    requireArchive(db);
    switch (request.action) {
    case ArchiveRequest::Action::List: return list(db, request);
    case ArchiveRequest::Action::Get: return get(db, request);
    case ArchiveRequest::Action::Verify: return verify(db, request);
    }
}
