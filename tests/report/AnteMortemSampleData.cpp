/*
 * Builds an SQLite database in a folder the caller gives, fills it with made-up lots and hands out
 * opened queries over it. The constructor opens a named Qt connection, creates the tables and
 * attaches the platform component to that connection, which the other methods look up again by
 * name. Rows go in through add, and openRelatorio then writes the totals into them before
 * selecting, so lots have to be added before it is called. A failing statement surfaces as
 * platform::Exception with the driver's text.
 */
#include "tests/report/AnteMortemSampleData.h"

#include "platform/app/Exceptions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace sample {

namespace {

const char* const createTable =
    "create table q_relatorio (EMPRESA text, LOCALIZACAO text, SIF text, SEQUENCIA integer, NUMERO_LOTE integer,"
    " DATA text, PECUARISTA text, PROPRIEDADE text, PROPRIEDADE_UF text, ATESTADO_SANITARIO text, CURRAL text,"
    " RASTREADO integer, TEMPO_VIAGEM integer, SIGLA_DESTINO text, DESCRICAO_PROCEDENCIA text,"
    " PRIORIDADE_DESTINO integer, QUANTIDADE_MACHO integer, QUANTIDADE_FEMEA integer, PROCEDENCIA text,"
    " QUANTIDADE_MACHO_TOTAL integer, QUANTIDADE_FEMEA_TOTAL integer, QUANTIDADE_TOTAL integer,"
    " P_DATA_ABATE text, P_DATA_COMUNICACAO text)";

void exec(QSqlQuery& q, const QString& statement) {
    if (!q.exec(statement)) throw platform::Exception(q.lastError().text());
}

}  // namespace

Lot Lot::nulls() {
    Lot lot;
    // The list holds addresses so that the loop clears the fields of lot itself. A field added to
    // Lot must be added here too, or it keeps its sample default.
    for (QVariant* v : {&lot.empresa, &lot.localizacao, &lot.sif, &lot.sequencia, &lot.numeroLote, &lot.pecuarista,
                        &lot.propriedade, &lot.propriedadeUf, &lot.atestadoSanitario, &lot.curral, &lot.rastreado,
                        &lot.tempoViagem, &lot.siglaDestino, &lot.descricaoProcedencia, &lot.prioridadeDestino,
                        &lot.quantidadeMacho, &lot.quantidadeFemea})
        *v = QVariant();
    return lot;
}

// Fields not set here keep Lot's defaults, so each lot counts 10 males and 5 females. A count of
// zero or less gives an empty vector.
std::vector<Lot> lots(int count, int firstSequence, const QString& sigla, const QString& empresa) {
    std::vector<Lot> result;
    for (int i = 0; i < count; ++i) {
        Lot lot;
        lot.sequencia = lot.numeroLote = firstSequence + i;
        lot.siglaDestino = sigla;
        lot.descricaoProcedencia = QStringLiteral("DESTINO ") + sigla;
        lot.empresa = empresa;
        // Pads to two digits: 7 gives C07, 12 gives C12, and 123 stays whole as C123.
        lot.curral = QStringLiteral("C%1").arg(firstSequence + i, 2, 10, QLatin1Char('0'));
        result.push_back(lot);
    }
    return result;
}

// The folder must not already hold a sample.db with these tables, because the create statements
// would fail. The connection name is fixed, so only one Database may live at a time.
Database::Database(const QString& folder) : connection_(QStringLiteral("sample_host")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(folder + QStringLiteral("/sample.db"));
    if (!db.open()) throw platform::Exception(db.lastError().text());
    QSqlQuery q(db);
    exec(q, QString::fromLatin1(createTable));
    exec(q, QStringLiteral("create table config_vorta (k integer)"));
    // Two equal rows make the distinct in openVerso matter: it folds them into one row.
    exec(q, QStringLiteral("insert into config_vorta values (1), (1)"));
    database_.setDatabaseName(QStringLiteral("Data_Base"));
    database_.setDriverName(QStringLiteral("SQLITE"));
    database_.attach(connection_.toUtf8().constData());
}

Database::~Database() {
    // Queries go first, then the component, then the connection: Qt expects nothing to use a
    // connection when it is removed. The handle that closes it is a temporary, gone before
    // removeDatabase runs.
    relatorio_.reset();
    verso_.reset();
    database_.detach();
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

void Database::add(const std::vector<Lot>& lots) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One transaction spans the batch, so SQLite does not commit row by row.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "insert into q_relatorio (EMPRESA, LOCALIZACAO, SIF, SEQUENCIA, NUMERO_LOTE, DATA, PECUARISTA, PROPRIEDADE,"
        " PROPRIEDADE_UF, ATESTADO_SANITARIO, CURRAL, RASTREADO, TEMPO_VIAGEM, SIGLA_DESTINO, DESCRICAO_PROCEDENCIA,"
        " PRIORIDADE_DESTINO, QUANTIDADE_MACHO, QUANTIDADE_FEMEA, PROCEDENCIA, P_DATA_ABATE, P_DATA_COMUNICACAO)"
        " values (?, ?, ?, ?, ?, '2026-12-15', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " 'COMUNICAMOS QUE PROGRAMAMOS, PARA O DIA 15/12/2026, O SEGUINTE ABATE:', '2026-12-14')"));
    for (const Lot& lot : lots) {
        // Values bind by position, so this order must follow the question marks above. DATA is a
        // literal between the fifth and sixth of them, and propriedade comes again at the end to
        // fill PROCEDENCIA.
        for (const QVariant& v : {lot.empresa, lot.localizacao, lot.sif, lot.sequencia, lot.numeroLote, lot.pecuarista,
                                  lot.propriedade, lot.propriedadeUf, lot.atestadoSanitario, lot.curral, lot.rastreado,
                                  lot.tempoViagem, lot.siglaDestino, lot.descricaoProcedencia, lot.prioridadeDestino,
                                  lot.quantidadeMacho, lot.quantidadeFemea, lot.propriedade})
            q.addBindValue(v);
        if (!q.exec()) throw platform::Exception(q.lastError().text());
    }
    db.commit();
}

// Two default lots give totals of 20, 10 and 30 in both rows. For a single Lot::nulls() the first
// two totals stay null, as sum skips nulls, while coalesce makes the third 0. The returned query
// belongs to this object, and a second call replaces it, ending earlier references.
platform::db::Query& Database::openRelatorio() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    exec(q, QStringLiteral(
                "update q_relatorio set QUANTIDADE_MACHO_TOTAL = (select sum(QUANTIDADE_MACHO) from q_relatorio),"
                " QUANTIDADE_FEMEA_TOTAL = (select sum(QUANTIDADE_FEMEA) from q_relatorio),"
                " QUANTIDADE_TOTAL = (select sum(coalesce(QUANTIDADE_MACHO, 0) + coalesce(QUANTIDADE_FEMEA, 0))"
                " from q_relatorio)"));
    relatorio_ = std::make_unique<platform::db::Query>();
    relatorio_->setSql({QStringLiteral("select * from q_relatorio order by rowid")});
    relatorio_->open();
    return *relatorio_;
}

platform::db::Query& Database::openVerso() {
    verso_ = std::make_unique<platform::db::Query>();
    verso_->setSql({QStringLiteral("select distinct 1 from config_vorta")});
    verso_->open();
    return *verso_;
}

}  // namespace sample
