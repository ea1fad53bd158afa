#include "plantdb/postgresql/ServerUri.h"

#include "platform/db/ServerCall.h"
#include "platform/db/ServerOpening.h"
#include "platform/system/CoreDumps.h"
#include "platform/system/OwnScopeBinding.h"
#include "platform/system/TextForMessages.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <stdexcept>

namespace plantdb {
namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The driver's client library brings some twenty libraries (Kerberos, LDAP, TLS), all bound at
// load. Loaded by the driver, each of their thousands of symbols is looked up through every
// library of the program before their own: a third of the work of opening a connection. Loaded
// here first where that is safe, once for the process, they look in their own dependencies
// first; the driver then finds the library loaded.
void loadClientLibraryBoundToItsOwn() {
    static const bool loaded = platform::system::ownScopeBindingIsSafe() &&
                               ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND) != nullptr;
    (void)loaded;
}

// A value of the client library's connection string, quoted: blanks and quotes stay inside.
QString quotedOption(const QString& value) {
    QString v = value;
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// A limit in whole seconds, 0 for none.
int seconds(const QString& name, const QString& value) {
    bool ok = false;
    const int result = value.trimmed().toInt(&ok);
    if (!ok || result < 0)
        fail(QStringLiteral("%1 must be a whole number of seconds, not \"%2\"").arg(name, platform::system::shownText(value)));
    return result;
}

// The address's connect_timeout in seconds (0: none), as the client library reads it.
int connectTimeout(const ServerUri& uri) {
    for (const auto& [key, value] : uri.options)
        if (key == u"connect_timeout") return std::max(value.trimmed().toInt(), 0);
    return ServerUri::kDefaultConnectTimeoutSeconds;
}

// Qt's reason for a malformed address, without the parts it quotes (after the first ";") nor
// the character it names, which may be one of a password.
QString malformedReason(const QUrl& url) {
    return url.errorString().section(u';', 0, 0).section(QStringLiteral(" (character"), 0, 0).trimmed();
}

bool hasOption(const QList<QPair<QString, QString>>& options, const QString& key) {
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == key; });
}

}  // namespace

bool ServerUri::isUri(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

ServerUri ServerUri::parse(const QString& text) {
    if (!isUri(text)) fail(QCoreApplication::translate("plantdb", "Not a PostgreSQL address (postgresql://USER@HOST:PORT/DBNAME): %1").arg(shownAddress(text)));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) fail(QCoreApplication::translate("plantdb", "Malformed PostgreSQL address %1: %2").arg(shownAddress(text), malformedReason(url)));
    ServerUri uri;
    if (qEnvironmentVariableIsSet("PLANT_DB_QUERY_DEADLINE"))
        uri.queryDeadlineSeconds = seconds(QStringLiteral("PLANT_DB_QUERY_DEADLINE"), qEnvironmentVariable("PLANT_DB_QUERY_DEADLINE"));
    uri.host = url.host(QUrl::FullyDecoded);
    uri.port = url.port(-1);
    uri.database = url.path(QUrl::FullyDecoded).mid(1);
    uri.user = url.userName(QUrl::FullyDecoded);
    uri.password = url.password(QUrl::FullyDecoded);
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& [key, value] : items) {
        if (key == u"host") uri.host = value;
        else if (key == u"port") {
            bool ok = false;
            uri.port = value.toInt(&ok);
            if (!ok)
                fail(QStringLiteral("The port of a PostgreSQL address must be a number, not \"%1\"").arg(platform::system::shownText(value)));
        } else if (key == u"query_deadline") uri.queryDeadlineSeconds = seconds(key, value);
        else if (key == u"dbname") uri.database = value;
        else if (key == u"user") uri.user = value;
        else if (key == u"password") uri.password = value;
        else if (value.contains(u';'))
            fail(QStringLiteral("The connection option %1 cannot hold \";\"").arg(platform::system::shownText(key)));
        else uri.options.append({key, value});
    }
    if (uri.database.isEmpty()) fail(QCoreApplication::translate("plantdb", "The PostgreSQL address names no database: %1").arg(uri.display()));
    return uri;
}

QString ServerUri::shownAddress(const QString& text) {
    static const QStringList plainOptions = {
        QStringLiteral("host"), QStringLiteral("hostaddr"), QStringLiteral("port"), QStringLiteral("dbname"),
        QStringLiteral("user"), QStringLiteral("connect_timeout"), QStringLiteral("query_deadline"),
        QStringLiteral("sslmode"), QStringLiteral("application_name"), QStringLiteral("target_session_attrs"),
    };
    return platform::system::shownText(platform::system::maskedAddress(text, plainOptions), 200);
}

bool ServerUri::holdsPassword(const QString& text) {
    try {
        if (!isUri(text)) return false;
        const ServerUri uri = parse(text);
        return !uri.password.isEmpty() || hasOption(uri.options, QStringLiteral("sslpassword"));
    } catch (const std::runtime_error&) {
        return shownAddress(text).contains(QStringLiteral("***"));  // refused later; the text is in sight meanwhile
    }
}

QString ServerUri::display() const {
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty()) text += QString::fromUtf8(QUrl::toPercentEncoding(user)) + u'@';
    if (!host.startsWith(u'/')) text += host;
    if (port >= 0) text += u':' + QString::number(port);
    text += u'/' + database;
    if (host.startsWith(u'/')) text += QStringLiteral("?host=") + host;
    return text;
}

void ServerUri::applyTo(QSqlDatabase& db) const {
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    if (!password.isEmpty()) db.setPassword(password);
    QList<QPair<QString, QString>> withDefaults = options;
    const QList<QPair<QString, QString>> defaults = {
        {QStringLiteral("connect_timeout"), QString::number(kDefaultConnectTimeoutSeconds)},
        {QStringLiteral("keepalives"), QStringLiteral("1")},
        {QStringLiteral("keepalives_idle"), QStringLiteral("60")},
        {QStringLiteral("keepalives_interval"), QStringLiteral("10")},
        {QStringLiteral("keepalives_count"), QStringLiteral("6")},
    };
    for (const auto& option : defaults)
        if (!hasOption(options, option.first)) withDefaults.append(option);
    QStringList connectOptions;
    for (const auto& [key, value] : withDefaults) connectOptions << key + u'=' + quotedOption(value);
    db.setConnectOptions(connectOptions.join(u';'));
}

QSqlDatabase openServerConnection(const QString& connectionName, const QString& uriText, const QString& password,
                                  const QString& user) {
    ServerUri uri = ServerUri::parse(uriText);
    if (!password.isEmpty() || !uri.password.isEmpty()) platform::system::keepOutOfCoreDumps();
    if (uri.user.isEmpty()) uri.user = user;
    loadClientLibraryBoundToItsOwn();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        fail(QCoreApplication::translate("plantdb", "The PostgreSQL driver (QPSQL) is not installed"));
    }
    db.setPassword(password);
    uri.applyTo(db);
    platform::db::ServerOpening opening(std::chrono::seconds(connectTimeout(uri)));
    const bool opened = db.open();
    // A server that falls silent after the hand-shake leaves the driver's first statements
    // failed, which it keeps to itself: the connection is no use then.
    if (!opened || opening.cut()) {
        // The driver's text names host, socket and the refusal; it never holds the password.
        const bool silent = opening.cut();
        const QString reason = silent ? QCoreApplication::translate("plantdb", "the server fell silent") : db.lastError().databaseText().trimmed();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        // A server that does not answer at all is named with the limit it ran into.
        const QString limit = silent || reason.contains(QStringLiteral("timeout expired"))
                                  ? QCoreApplication::translate("plantdb", " (no answer within connect_timeout, %1 s)").arg(connectTimeout(uri))
                                  : QString();
        fail(QCoreApplication::translate("plantdb", "Cannot connect to the database server %1: %2%3").arg(uri.display(), reason, limit));
    }
    db.driver()->setProperty(platform::db::kServerAddressProperty, uri.display());
    db.driver()->setProperty(platform::db::kCallDeadlineProperty, uri.queryDeadlineSeconds);
    return db;
}

void requireServerPlantDatabase(const QSqlDatabase& db, const QString& uri) {
    const QString where = ServerUri::parse(uri).display();
    // A table of each schema, asked for at once: the first one missing, if any.
    QSqlQuery q(db);
    if (!platform::db::ServerCall::within(db, [&] {
            return q.exec(QStringLiteral("SELECT t FROM (VALUES (1, 'vorta.vorta_session'), (2, 'vorta_fis.empresa'), "
                                         "(3, 'vorta_pec.lote_abate'), (4, 'vorta_ven.entidade')) AS tabela (n, t) "
                                         "WHERE to_regclass(t) IS NULL ORDER BY n LIMIT 1"));
        }))
        fail(QStringLiteral("%1: %2").arg(where, q.lastError().databaseText()));
    if (q.next())
        fail(QStringLiteral("%1 is not a plant database (no table %2); create one with 'plantdb create'")
                 .arg(where, q.value(0).toString()));
}

}  // namespace plantdb
